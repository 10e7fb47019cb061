#include "cli/preview_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "cli/args.h"
#include "picture/pnm_file.h"
#include "screen/error.h"
#include "screen/file_save.h"
#if TAVLIN_WITH_QT
#include "picture/qt/image_files.h"
#endif

namespace tavlin::cli {

#if TAVLIN_WITH_QT
const char* const kPreviewExtension = ".png";
#else
const char* const kPreviewExtension = ".ppm";
#endif

namespace {

constexpr const char* kPpmOnly = "this tavlin-cli is built without Qt and writes pictures as .ppm only";

bool NamesPpm(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return extension == ".ppm" || extension == ".pnm";
}

}  // namespace

void CheckPreviewName(const std::string& path) {
  if (!TAVLIN_WITH_QT && !NamesPpm(path)) throw UsageError("cannot write " + path + ": " + kPpmOnly);
}

std::vector<uint8_t> EncodePreview(const Bitmap& bitmap, const std::string& path) {
  if (NamesPpm(path)) return EncodePpm(bitmap);
#if TAVLIN_WITH_QT
  try {
    return EncodePng(bitmap);
  } catch (const Error& e) {
    throw Error("Cannot save " + path + ": " + e.what());
  }
#else
  throw Error("Cannot save " + path + ": " + kPpmOnly);
#endif
}

}  // namespace tavlin::cli
