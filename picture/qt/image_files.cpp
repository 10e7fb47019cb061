#include "picture/qt/image_files.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <filesystem>

#include "picture/pnm_file.h"
#include "base/error.h"
#include "base/file_save.h"
#include "base/no_case.h"

namespace tavlin {

namespace {

constexpr int kDotsPerMeter = 3937;  // 100 dpi
// Previews are mostly flat colour in 8x8 cells, where the default's artefacts show.
constexpr int kJpegQuality = 90;
// Qt's WebP writer is lossless at full quality, which pixel art wants.
constexpr int kWebpLossless = 100;

struct QtWriter {
  const char* format;
  int quality;
};

QtWriter WriterOf(ImageFileType type) {
  switch (type) {
    case ImageFileType::Jpeg:
      return {"jpeg", kJpegQuality};
    case ImageFileType::Bmp:
      return {"bmp", -1};
    case ImageFileType::Webp:
      return {"webp", kWebpLossless};
    default:
      return {"png", -1};
  }
}

std::string TypeName(ImageFileType type) {
  for (const ImageFileKind& kind : ImageFileKinds())
    if (kind.type == type) return kind.name;
  return "picture";
}

}  // namespace

const std::vector<ImageFileKind>& ImageFileKinds() {
  static const std::vector<ImageFileKind> kinds = {
      {ImageFileType::Png, "PNG", {"png"}},       {ImageFileType::Jpeg, "JPEG", {"jpg", "jpeg"}},
      {ImageFileType::Bmp, "BMP", {"bmp"}},       {ImageFileType::Webp, "WebP", {"webp"}},
      {ImageFileType::Ppm, "PPM", {"ppm", "pnm"}},
  };
  return kinds;
}

std::optional<ImageFileType> ImageFileTypeOf(const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  if (extension.empty()) return ImageFileType::Png;
  for (const ImageFileKind& kind : ImageFileKinds())
    for (const std::string& e : kind.extensions)
      if (EqualNoCase(extension, "." + e)) return kind.type;
  return std::nullopt;
}

std::string WrittenExtensions() {
  std::vector<std::string> all;
  for (const ImageFileKind& kind : ImageFileKinds())
    for (const std::string& e : kind.extensions) all.push_back("." + e);
  std::string list;
  for (size_t i = 0; i < all.size(); ++i)
    list += (i == 0 ? "" : i + 1 == all.size() ? " or " : ", ") + all[i];
  return list;
}

std::vector<uint8_t> EncodeImage(const Bitmap& bitmap, ImageFileType type) {
  if (type == ImageFileType::Ppm) return EncodePpm(bitmap);
  QImage image(bitmap.width(), bitmap.height(), QImage::Format_RGB888);
  for (int y = 0; y < bitmap.height(); ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < bitmap.width(); ++x) {
      const ColorRef c = bitmap.pixel(x, y);
      line[3 * x] = c.red();
      line[3 * x + 1] = c.green();
      line[3 * x + 2] = c.blue();
    }
  }
  // The pixel size would follow the screen's resolution in the window; it stays at
  // 100 dpi, what the command line has always written, so a picture gives the same
  // file from either.
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const QtWriter qt = WriterOf(type);
  QImageWriter writer(&buffer, qt.format);
  writer.setQuality(qt.quality);
  // Only running out of memory, or a Qt without the format's plugin, stops an encoder writing to memory.
  if (!writer.write(image))
    throw Error("the " + TypeName(type) + " encoder failed: " + writer.errorString().toStdString());
  return {bytes.begin(), bytes.end()};
}

std::vector<uint8_t> EncodePng(const Bitmap& bitmap) { return EncodeImage(bitmap, ImageFileType::Png); }

namespace {

// Saves the bitmap as `type`; an extension of no type written gives no type.
void Save(const Bitmap& bitmap, const std::string& path, std::optional<ImageFileType> type) {
  std::vector<uint8_t> bytes;
  try {
    if (!type) throw Error("pictures are written as " + WrittenExtensions() + ", and its extension names none of them");
    bytes = EncodeImage(bitmap, *type);
  } catch (const Error& e) {
    throw Error("Cannot save " + path + ": " + e.what());
  }
  ReplaceFileAtomically(path, bytes);
}

}  // namespace

void WriteImage(const Bitmap& bitmap, const std::string& path) { Save(bitmap, path, ImageFileTypeOf(path)); }

void WritePng(const Bitmap& bitmap, const std::string& path) { Save(bitmap, path, ImageFileType::Png); }

}  // namespace tavlin
