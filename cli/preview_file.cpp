#include "cli/preview_file.h"

#include "cli/args.h"
#include "base/error.h"
#if TAVLIN_WITH_QT
#include "picture/qt/image_files.h"
#else
#include <filesystem>

#include "picture/pnm_file.h"
#include "base/no_case.h"
#endif

namespace tavlin::cli {

#if TAVLIN_WITH_QT
const char* const kPreviewExtension = ".png";
#else
const char* const kPreviewExtension = ".ppm";
#endif

namespace {

#if TAVLIN_WITH_QT
std::string Unwritable() { return "tavlin-cli writes pictures as " + WrittenExtensions(); }

bool Writes(const std::string& path) { return ImageFileTypeOf(path).has_value(); }

std::vector<uint8_t> Encode(const Bitmap& bitmap, const std::string& path) {
  return EncodeImage(bitmap, *ImageFileTypeOf(path));
}
#else
std::string Unwritable() { return "this tavlin-cli is built without Qt and writes pictures as .ppm or .pnm only"; }

bool Writes(const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  return EqualNoCase(extension, ".ppm") || EqualNoCase(extension, ".pnm");
}

std::vector<uint8_t> Encode(const Bitmap& bitmap, const std::string&) { return EncodePpm(bitmap); }
#endif

}  // namespace

void CheckPreviewName(const std::string& path) {
  if (!Writes(path)) throw UsageError("cannot write " + path + ": " + Unwritable());
}

std::vector<uint8_t> EncodePreview(const Bitmap& bitmap, const std::string& path) {
  try {
    if (!Writes(path)) throw Error(Unwritable());
    return Encode(bitmap, path);
  } catch (const Error& e) {
    throw Error("Cannot save " + path + ": " + e.what());
  }
}

}  // namespace tavlin::cli
