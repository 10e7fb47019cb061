#include "picture/loader/picture_loader.h"

#include <new>

#include "picture/autodesk_reader.h"
#include "picture/bmp_reader.h"
#include "picture/decode_notes.h"
#include "picture/file_bytes.h"
#include "picture/picture_header.h"
#include "picture/pnm_file.h"
#include "picture/sgi_reader.h"
#include "picture/tga_reader.h"
#include "base/error.h"
#include "base/file_io.h"
#include "base/no_case.h"
#if TAVLIN_WITH_METAFILE
#include "picture/metafile/emf_reader.h"
#include "picture/metafile/wmf_reader.h"
#endif
#if TAVLIN_WITH_QT
#include "picture/qt/icon_reader.h"
#include "picture/qt/qt_picture_reader.h"
#endif
#if TAVLIN_WITH_PNG
#include "picture/png_reader.h"
#endif
#if TAVLIN_WITH_TIFF
#include "picture/tiff_reader.h"
#endif

namespace tavlin {

namespace {

using Reader = Bitmap (*)(std::span<const uint8_t> bytes, DecodeNotes& notes);

template <Bitmap (*Decode)(std::span<const uint8_t>)>
Bitmap Plain(std::span<const uint8_t> bytes, DecodeNotes&) {
  return Decode(bytes);
}

struct Registry {
  std::vector<PictureFormat> formats;
  std::vector<Reader> readers;  // one for each of formats

  // The formats a build has no library for are left out, so they are refused
  // as unknown extensions.
  Registry() {
    add({"bmp"}, "Bitmaps", Plain<ReadBmp>);
#if TAVLIN_WITH_QT
    add({"ico"}, "Icons", ReadIcon);
#endif
#if TAVLIN_WITH_METAFILE
    add({"emf"}, "Enhanced Metafiles", RenderEmf);
    add({"wmf"}, "Metafiles", RenderWmf);
#endif
#if TAVLIN_WITH_QT
    add({"GIF"}, "GIF Image", ReadGif);
    add({"jpeg", "jpg"}, "JPEG Image File", ReadJpeg);
#endif
    add({"bw"}, "SGI black/white images", Plain<ReadSgi>);
    add({"rgb"}, "SGI true color images", Plain<ReadSgi>);
    add({"cel", "pic"}, "Autodesk images", Plain<ReadAutodesk>);
#if TAVLIN_WITH_TIFF
    add({"tif", "tiff"}, "TIFF images", ReadTiff);
#endif
    add({"tga", "vst", "icb", "vda", "win"}, "Truevision images", Plain<ReadTga>);
#if TAVLIN_WITH_PNG
    add({"png"}, "PNG images", ReadPng);
#endif
#if TAVLIN_WITH_QT
    add({"webp"}, "WebP images", ReadWebp);
#endif
    add({"ppm", "pnm"}, "Portable pixmaps", Plain<ReadPnm>);
    add({"pgm"}, "Portable graymaps", Plain<ReadPnm>);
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

Reader FindReader(const std::string& extension) {
  const Registry& r = TheRegistry();
  for (size_t i = 0; i < r.formats.size(); ++i)
    for (const std::string& e : r.formats[i].extensions)
      if (EqualNoCase(e, extension)) return r.readers[i];
  return nullptr;
}

Reader ReaderFor(const std::string& extension, const std::string& name) {
  const Reader reader = FindReader(extension);
  if (!reader) throw Error("Cannot load picture " + name + ": Unknown picture file extension (." + extension + ")");
  return reader;
}

}  // namespace

std::span<const PictureFormat> PictureFormats() { return TheRegistry().formats; }

bool IsPictureExtension(const std::string& extension) { return FindReader(extension) != nullptr; }

LoadedPicture DecodePicture(std::span<const uint8_t> bytes, const std::string& extension, const std::string& name) {
  const Reader reader = ReaderFor(extension, name);
  const std::string failed = "Cannot load picture " + name + ": ";
  if (bytes.empty()) throw Error(failed + "the file is empty");
  LoadedPicture loaded;
  DecodeNotes notes;
  try {
    loaded.picture = reader(bytes, notes);
  } catch (const Error& e) {
    throw Error(failed + e.what());
  } catch (const std::bad_alloc&) {
    throw Error(NotEnoughMemory(name, PictureSizeFromHeader(bytes, extension)));
  }
  for (const std::string& w : notes.warnings) loaded.warnings.push_back(name + ": " + w);
  for (const std::string& m : notes.libraryMessages) loaded.libraryMessages.push_back(name + ": " + m);
  return loaded;
}

LoadedPicture LoadPicture(const std::string& path) {
  // A missing file, a folder or a device is named for what it is before its
  // extension counts (a mistyped folder has none), and an unknown extension is
  // refused before the file is read.
  CheckInputFile(path);
  const std::string extension = PathExtension(path);
  ReaderFor(extension, path);
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadFileBytes(path);
  } catch (const std::bad_alloc&) {
    throw Error("Cannot load picture " + path + ": not enough memory to read the file");
  }
  return DecodePicture(bytes, extension, path);
}

}  // namespace tavlin
