// Loading and fitting a large picture holds at most two full-size copies of it at
// once (the decoded picture and the buffer it is resampled from), counted by the
// sanitizer allocator's hooks: every allocation of the program and its libraries.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "picture/fit.h"
#include "picture/loader/picture_loader.h"

#if TAVLIN_WITH_QT
#include <QBuffer>
#include <QImage>
#endif

extern "C" {
// The sanitizer runtime's; absent (null) in builds without it.
__attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                                   void (*)(const volatile void*));
__attribute__((weak)) size_t __sanitizer_get_allocated_size(const volatile void*);
}

namespace tavlin {
namespace {

std::atomic<bool> counting{false};
std::atomic<int64_t> live{0}, peak{0};

void OnMalloc(const volatile void*, size_t size) {
  if (!counting) return;
  const int64_t now = live += int64_t(size);
  for (int64_t p = peak; now > p && !peak.compare_exchange_weak(p, now);) {
  }
}

void OnFree(const volatile void* p) {
  if (counting && p) live -= int64_t(__sanitizer_get_allocated_size(p));
}

// The most bytes held at once while `work` runs, beyond what was held before.
template <typename Work>
int64_t PeakOf(Work&& work) {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  EXPECT_TRUE(installed);
  live = peak = 0;
  counting = true;
  work();
  counting = false;
  return peak;
}

#if TAVLIN_WITH_QT
// A picture of gradients and noise, encoded as `format`.
std::vector<uint8_t> Encoded(int width, int height, QImage::Format pixels, const char* format) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x)
      line[x] = qRgba(x * 255 / width, y * 255 / height, (x * 7 + y * 13) & 255, 128 + (x + y) % 128);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.convertToFormat(pixels).save(&buffer, format, 90));
  return {bytes.begin(), bytes.end()};
}
#endif

TEST(LoadingMemory, AtMostTwoFullSizeCopiesOfALargePicture) {
  if (!__sanitizer_install_malloc_and_free_hooks) GTEST_SKIP() << "this build has no sanitizer allocator to count";
#if !TAVLIN_WITH_QT
  GTEST_SKIP() << "the large pictures are written through Qt";
#else
  constexpr int kWidth = 4096, kHeight = 3072;
  constexpr int64_t kCopy = int64_t(kWidth) * kHeight * 4;  // a full-size copy, 4 bytes a pixel
  struct Case {
    const char* extension;
    QImage::Format pixels;  // what the file holds
  };
  const Case cases[] = {
      {"png", QImage::Format_ARGB32},      // libpng, with alpha
      {"jpg", QImage::Format_Grayscale8},  // Qt, decoded as grey, not 32 bits a pixel
      {"bmp", QImage::Format_RGB888},      // our own reader
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extension);
    const std::vector<uint8_t> file = Encoded(kWidth, kHeight, c.pixels, c.extension);
    for (int depth : {24, 32}) {
      SCOPED_TRACE(depth);
      const int64_t held = PeakOf([&] {
        const Bitmap picture = DecodePicture(file, c.extension, "large").picture;
        ASSERT_EQ(picture.width(), kWidth);
        FitPicture(picture, depth);
      });
      // Two copies and what the decoders keep beside them (rows, tables).
      EXPECT_LE(held, 2 * kCopy + (int64_t(8) << 20)) << held / double(kCopy) << " copies";
    }
  }
#endif
}

}  // namespace
}  // namespace tavlin
