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

using Reader = Bitmap (*)(const std::string& path);

template <Bitmap (*Decode)(std::span<const uint8_t>)>
Bitmap FromBytes(const std::string& path) {
  return Decode(ReadFileBytes(path));
}

#if TAVLIN_WITH_QT
template <const char* Format>
Bitmap WithQt(const std::string& path) {
  return ReadWithQt(path, Format);
}

constexpr char kIco[] = "ico", kGif[] = "gif", kJpeg[] = "jpeg", kPng[] = "png", kWebp[] = "webp";
#endif

struct Registry {
  std::vector<PictureFormat> formats;
  std::vector<Reader> readers;  // one for each of formats

  // The formats a build has no library for are left out, so they are refused
  // as unknown extensions.
  Registry() {
    add({"bmp"}, "Bitmaps", FromBytes<ReadBmp>);
#if TAVLIN_WITH_QT
    add({"ico"}, "Icons", WithQt<kIco>);
#endif
#if TAVLIN_WITH_METAFILE
    add({"emf"}, "Enhanced Metafiles", FromBytes<RenderEmf>);
    add({"wmf"}, "Metafiles", FromBytes<RenderWmf>);
#endif
#if TAVLIN_WITH_QT
    add({"GIF"}, "GIF Image", WithQt<kGif>);
    add({"jpeg", "jpg"}, "JPEG Image File", WithQt<kJpeg>);
#endif
    add({"bw"}, "SGI black/white images", FromBytes<ReadSgi>);
    add({"rgb"}, "SGI true color images", FromBytes<ReadSgi>);
    add({"cel", "pic"}, "Autodesk images", FromBytes<ReadAutodesk>);
#if TAVLIN_WITH_TIFF
    add({"tif", "tiff"}, "TIFF images", FromBytes<ReadTiff>);
#endif
    add({"tga", "vst", "icb", "vda", "win"}, "Truevision images", FromBytes<ReadTga>);
#if TAVLIN_WITH_QT
    add({"png"}, "PNG images", WithQt<kPng>);
    add({"webp"}, "WebP images", WithQt<kWebp>);
#endif
    add({"ppm", "pnm"}, "Portable pixmaps", FromBytes<ReadPnm>);
    add({"pgm"}, "Portable graymaps", FromBytes<ReadPnm>);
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

}  // namespace

std::span<const PictureFormat> PictureFormats() { return TheRegistry().formats; }

Bitmap LoadPicture(const std::string& path) {
  const std::string extension = Extension(path);
  const Reader reader = FindReader(extension);
  if (!reader) throw Error("Cannot load picture " + path + ": Unknown picture file extension (." + extension + ")");
  try {
    return reader(path);
  } catch (const Error& e) {
    throw Error("Cannot load picture " + path + ": " + e.what());
  } catch (const std::bad_alloc&) {
    throw Error("Cannot load picture " + path + ": not enough memory");
  }
}

}  // namespace tavlin
