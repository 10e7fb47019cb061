#include "picture/loader/picture_loader.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "picture/autodesk_reader.h"
#include "picture/bmp_reader.h"
#include "picture/file_bytes.h"
#include "picture/pnm_file.h"
#include "picture/sgi_reader.h"
#include "picture/tga_reader.h"
#include "screen/error.h"
#include "screen/file_io.h"
#if TAVLIN_WITH_METAFILE
#include "picture/metafile/emf_reader.h"
#include "picture/metafile/wmf_reader.h"
#endif
#if TAVLIN_WITH_QT
#include "picture/qt/qt_picture_reader.h"
#endif
#if TAVLIN_WITH_TIFF
#include "picture/tiff_reader.h"
#endif

namespace tavlin {

namespace {

using Reader = Bitmap (*)(std::span<const uint8_t> bytes);

#if TAVLIN_WITH_QT
template <const char* Format>
Bitmap WithQt(std::span<const uint8_t> bytes) {
  return ReadWithQt(bytes, Format);
}

constexpr char kIco[] = "ico", kGif[] = "gif", kJpeg[] = "jpeg", kPng[] = "png", kWebp[] = "webp";
#endif

struct Registry {
  std::vector<PictureFormat> formats;
  std::vector<Reader> readers;  // one for each of formats

  // The formats a build has no library for are left out, so they are refused
  // as unknown extensions.
  Registry() {
    add({"bmp"}, "Bitmaps", ReadBmp);
#if TAVLIN_WITH_QT
    add({"ico"}, "Icons", WithQt<kIco>);
#endif
#if TAVLIN_WITH_METAFILE
    add({"emf"}, "Enhanced Metafiles", RenderEmf);
    add({"wmf"}, "Metafiles", RenderWmf);
#endif
#if TAVLIN_WITH_QT
    add({"GIF"}, "GIF Image", WithQt<kGif>);
    add({"jpeg", "jpg"}, "JPEG Image File", WithQt<kJpeg>);
#endif
    add({"bw"}, "SGI black/white images", ReadSgi);
    add({"rgb"}, "SGI true color images", ReadSgi);
    add({"cel", "pic"}, "Autodesk images", ReadAutodesk);
#if TAVLIN_WITH_TIFF
    add({"tif", "tiff"}, "TIFF images", ReadTiff);
#endif
    add({"tga", "vst", "icb", "vda", "win"}, "Truevision images", ReadTga);
#if TAVLIN_WITH_QT
    add({"png"}, "PNG images", WithQt<kPng>);
    add({"webp"}, "WebP images", WithQt<kWebp>);
#endif
    add({"ppm", "pnm"}, "Portable pixmaps", ReadPnm);
    add({"pgm"}, "Portable graymaps", ReadPnm);
  }
  void add(std::vector<std::string> extensions, std::string description, Reader reader) {
    formats.push_back({std::move(extensions), std::move(description)});
    readers.push_back(reader);
  }
};

const Registry& TheRegistry() {
  static const Registry registry;
  return registry;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// The extension of the file name without its dot: from the last dot of the
// name, the folders not counted; empty when the name has no dot.
std::string Extension(const std::string& path) {
  const size_t name = path.find_last_of("/\\");
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (name != std::string::npos && dot < name)) return "";
  return path.substr(dot + 1);
}

Reader FindReader(const std::string& extension) {
  const Registry& r = TheRegistry();
  const std::string wanted = Lower(extension);
  for (size_t i = 0; i < r.formats.size(); ++i)
    for (const std::string& e : r.formats[i].extensions)
      if (Lower(e) == wanted) return r.readers[i];
  return nullptr;
}

Reader ReaderFor(const std::string& extension) {
  const Reader reader = FindReader(extension);
  if (!reader) throw Error("Unknown picture file extension (." + extension + ")");
  return reader;
}

[[noreturn]] void OutOfMemory(const std::string& name) {
  throw Error("Cannot load picture " + name + ": not enough memory");
}

// Runs `load`; every failure names the picture once.
template <typename Load>
auto Loading(const std::string& name, Load&& load) -> decltype(load()) {
  try {
    return load();
  } catch (const Error& e) {
    throw Error("Cannot load picture " + name + ": " + e.what());
  } catch (const std::bad_alloc&) {
    OutOfMemory(name);
  }
}

// The file's own failures (missing, unreadable, too large) name it already.
std::vector<uint8_t> ReadPictureFile(const std::string& path) {
  try {
    return ReadFileBytes(path);
  } catch (const std::bad_alloc&) {
    OutOfMemory(path);
  }
}

}  // namespace

std::span<const PictureFormat> PictureFormats() { return TheRegistry().formats; }

bool IsPictureExtension(const std::string& extension) { return FindReader(extension) != nullptr; }

Bitmap LoadPicture(const std::string& path) {
  // A folder or a device is named for what it is before its extension counts.
  if (KindOf(path) != FileKind::Missing) CheckInputFile(path);
  const Reader reader = Loading(path, [&] { return ReaderFor(Extension(path)); });
  const std::vector<uint8_t> bytes = ReadPictureFile(path);
  return Loading(path, [&] { return reader(bytes); });
}

Bitmap LoadPictureBytes(std::span<const uint8_t> bytes, const std::string& extension, const std::string& name) {
  return Loading(name, [&] { return ReaderFor(extension)(bytes); });
}

}  // namespace tavlin
