#include "cli/preview_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "cli/args.h"
#include "picture/pnm_file.h"
#include "screen/error.h"
#include "screen/file_io.h"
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

bool NamesPpm(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return extension == ".ppm" || extension == ".pnm";
}

constexpr const char* kPpmOnly = "this tavlin-cli is built without Qt and writes pictures as .ppm only";

}  // namespace

void CheckPreviewName(const std::string& path) {
  if (!TAVLIN_WITH_QT && !NamesPpm(path)) throw UsageError("cannot write " + path + ": " + kPpmOnly);
}

void WritePreview(const Bitmap& bitmap, const std::string& path) {
  if (NamesPpm(path)) {
    ReplaceFileAtomically(path, EncodePpm(bitmap));
    return;
  }
#if TAVLIN_WITH_QT
  WritePng(bitmap, path);
#else
  throw Error("Cannot write preview " + path + ": " + kPpmOnly);
#endif
}

}  // namespace tavlin::cli
