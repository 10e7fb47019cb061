#include "picture/tiff_reader.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "picture/picture_size.h"
#include "base/error.h"

namespace tavlin {

namespace {

constexpr const char* kName = "TIFF file";

// libtiff reads the file from memory through these callbacks.
struct MemoryFile {
  std::span<const uint8_t> bytes;
  uint64_t pos = 0;
  std::string error;  // libtiff's first error message
  std::vector<std::string> warnings;
};

tmsize_t Read(thandle_t handle, void* buffer, tmsize_t size) {
  auto* f = static_cast<MemoryFile*>(handle);
  if (size <= 0 || f->pos >= f->bytes.size()) return 0;
  const uint64_t n = std::min<uint64_t>(uint64_t(size), f->bytes.size() - f->pos);
  std::memcpy(buffer, f->bytes.data() + f->pos, n);
  f->pos += n;
  return tmsize_t(n);
}
tmsize_t Write(thandle_t, void*, tmsize_t) { return 0; }
toff_t Seek(thandle_t handle, toff_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(handle);
  const uint64_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? f->bytes.size() : 0;
  f->pos = base + offset;
  return f->pos;
}
int Close(thandle_t) { return 0; }
toff_t Size(thandle_t handle) { return static_cast<MemoryFile*>(handle)->bytes.size(); }
int Map(thandle_t, void**, toff_t*) { return 0; }
void Unmap(thandle_t, void*, toff_t) {}

int OnError(TIFF*, void* user, const char*, const char* format, va_list args) {
  auto* f = static_cast<MemoryFile*>(user);
  if (f->error.empty()) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    f->error = text;
    // Messages about the whole file start with the name it was opened under.
    const std::string prefix = std::string(kName) + ": ";
    if (f->error.starts_with(prefix)) f->error.erase(0, prefix.size());
  }
  return 1;
}
int OnWarning(TIFF*, void* user, const char*, const char* format, va_list args) {
  auto* f = static_cast<MemoryFile*>(user);
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  if (f->warnings.size() < 16) f->warnings.push_back(std::string("libtiff: ") + text);
  return 1;
}

struct Closer {
  void operator()(TIFF* t) const { TIFFClose(t); }
};
struct OptionsFree {
  void operator()(TIFFOpenOptions* o) const { TIFFOpenOptionsFree(o); }
};

[[noreturn]] void Fail(const MemoryFile& f, const char* what) {
  throw Error(f.error.empty() ? std::string(what) : what + std::string(": ") + f.error);
}

// Which strip (or tile) is the first that the file does not hold whole, or "".
std::string MissingData(TIFF* tif, uint64_t fileSize) {
  const bool tiled = TIFFIsTiled(tif);
  const uint32_t count = tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
  const std::string kind = tiled ? "tile" : "strip";
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t offset = TIFFGetStrileOffset(tif, i), size = TIFFGetStrileByteCount(tif, i);
    if (offset <= fileSize && size <= fileSize - offset) continue;
    const std::string which = "TIFF " + kind + " " + std::to_string(i + 1) + " of " + std::to_string(count);
    if (offset >= fileSize) return which + " lies past the end of the file";
    return "the file ends inside " + which + " (it holds " + std::to_string(fileSize - offset) + " of the " + kind +
           "'s " + std::to_string(size) + " bytes)";
  }
  return "";
}

}  // namespace

Bitmap ReadTiff(std::span<const uint8_t> bytes, DecodeNotes& notes) {
  MemoryFile file{bytes, 0, {}, {}};
  std::unique_ptr<TIFFOpenOptions, OptionsFree> options(TIFFOpenOptionsAlloc());
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), OnError, &file);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), OnWarning, &file);
  // No single buffer of libtiff's may be larger than the largest picture we load.
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), tmsize_t(kMaxPicturePixels * 8));
  std::unique_ptr<TIFF, Closer> tif(
      TIFFClientOpenExt(kName, "rm", &file, Read, Write, Seek, Close, Size, Map, Unmap, options.get()));
  if (!tif) Fail(file, "it is not a readable TIFF file");

  uint32_t width = 0, height = 0;
  TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height);
  CheckPictureSize(width, height);
  char reason[1024] = "";
  if (!TIFFRGBAImageOK(tif.get(), reason)) throw Error(std::string("unsupported TIFF picture: ") + reason);

  // A truncated file gives what its whole strips hold; libtiff is then told to go
  // on past the missing ones, which stay transparent and so come out white.
  const std::string missing = MissingData(tif.get(), bytes.size());
  // ABGR words, alpha premultiplied, rows from the top.
  std::vector<uint32_t> raster(size_t(width) * height);
  const bool read = TIFFReadRGBAImageOriented(tif.get(), width, height, raster.data(), ORIENTATION_TOPLEFT,
                                              missing.empty() ? 1 : 0);
  for (std::string& w : file.warnings) notes.libraryMessages.push_back(std::move(w));
  if (!read && !missing.empty()) throw Error(missing);
  if (!read) Fail(file, "the TIFF picture data cannot be read");
  if (!missing.empty()) notes.warnings.push_back(missing + "; the missing part is left white");

  Bitmap picture{int(width), int(height)};
  size_t i = 0;
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x, ++i) {
      const uint32_t p = raster[i];
      // Premultiplied: white shows through by 255 - alpha.
      const uint32_t clear = 255 - TIFFGetA(p);
      auto onWhite = [clear](uint32_t c) { return uint8_t(std::min<uint32_t>(255, c + clear)); };
      picture.setPixel(int(x), int(y),
                       ColorRef::fromRgb(onWhite(TIFFGetR(p)), onWhite(TIFFGetG(p)), onWhite(TIFFGetB(p))));
    }
  return picture;
}

}  // namespace tavlin
