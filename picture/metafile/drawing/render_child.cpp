#include "picture/metafile/drawing/render_child.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/file_descriptor.h"

namespace tavlin {
namespace {

bool SendMessage(RenderOutcome outcome, const std::string& text) {
  const auto length = uint32_t(text.size());
  return WriteAll(kAnswerDescriptor, &outcome, 1) && WriteAll(kAnswerDescriptor, &length, 4) &&
         WriteAll(kAnswerDescriptor, text.data(), length);
}

bool SendSurface(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int32_t size[2] = {cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
  const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const RenderOutcome outcome = kPicture;
  if (!WriteAll(kAnswerDescriptor, &outcome, 1) || !WriteAll(kAnswerDescriptor, size, sizeof size)) return false;
  std::vector<uint32_t> row(static_cast<size_t>(size[0]));
  for (int y = 0; y < size[1]; ++y) {
    const auto* pixels = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (size_t x = 0; x < row.size(); ++x) row[x] = SurfacePixelOnWhite(pixels[x], alpha).value;
    if (!WriteAll(kAnswerDescriptor, row.data(), row.size() * 4)) return false;
  }
  return true;
}

std::vector<uint8_t> ReadStandardInput() {
  std::vector<uint8_t> bytes;
  uint8_t buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return bytes;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
}

#if !TAVLIN_ADDRESS_SANITIZER
// The program's address space now, from /proc/self/statm.
rlim_t AddressSpace() {
  std::ifstream file("/proc/self/statm");
  rlim_t pages = 0;
  file >> pages;
  return pages * rlim_t(sysconf(_SC_PAGESIZE));
}
#endif

// Processor seconds: past them the system stops the program (SIGXCPU, then SIGKILL a
// second later). Memory: allocations past it fail. The address sanitizer reserves
// terabytes of address space, so under it the memory budget is the parent's watch alone.
void HoldToBudget(rlim_t seconds, rlim_t bytes) {
  const rlimit cpu{seconds, seconds + 1};
  setrlimit(RLIMIT_CPU, &cpu);
#if TAVLIN_ADDRESS_SANITIZER
  (void)bytes;
#else
  const rlim_t held = AddressSpace();
  const rlimit memory{held + bytes, held + bytes};
  setrlimit(RLIMIT_AS, &memory);
#endif
}

}  // namespace

int ServeRender(int argc, char** argv, const std::function<CairoSurface(RenderRequest&)>& draw) {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  if (argc != 3) return 2;
  const rlim_t seconds = std::strtoull(argv[1], nullptr, 10), bytes = std::strtoull(argv[2], nullptr, 10);
  bool sent = false;
  try {
    RenderRequest request = DecodeRequest(ReadStandardInput());
    HoldToBudget(seconds, bytes);
    const CairoSurface surface = draw(request);
    sent = surface && cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS ? SendSurface(surface.get())
                                                                                  : SendMessage(kNothingDrawn, "");
  } catch (const Error& e) {
    sent = SendMessage(kFailure, e.what());
  } catch (const std::bad_alloc&) {
    sent = SendMessage(kNoMemory, "");
  } catch (const std::exception& e) {
    sent = SendMessage(kFailure, std::string("drawing it failed (") + e.what() + ")");
  }
  // What the libraries leave behind (fontconfig's caches, libwmf's image) is the
  // system's to free.
  std::fflush(nullptr);
  _exit(sent ? 0 : 1);
}

}  // namespace tavlin
