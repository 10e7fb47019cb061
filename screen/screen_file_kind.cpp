#include "screen/screen_file_kind.h"

#include <filesystem>

#include "base/error.h"
#include "base/file_io.h"
#include "base/no_case.h"
#include "screen/hobeta.h"
#include "screen/screen_file.h"

namespace tavlin {

namespace {

std::optional<ScreenMode> HobetaFileMode(const std::string& path) {
  int64_t fileSize = -1;
  const std::vector<uint8_t> header = ReadFileHead(path, kHobetaHeaderSize, &fileSize);
  if (header.size() == size_t(kHobetaHeaderSize)) {
    const int32_t length = header[11] + 256 * header[12];
    if (const auto mode = ModeFromRawSize(length)) return mode;
  }
  if (const auto mode = ModeFromRawSize(fileSize - kHobetaHeaderSize)) return mode;
  throw Error("Cannot tell the screen mode of " + path + ": neither its Hobeta header nor its size (" +
              std::to_string(fileSize) + " bytes) fits any mode");
}

}  // namespace

std::optional<ScreenMode> ScreenFileMode(const std::string& path) {
  if (IsHobetaName(path)) return HobetaFileMode(path);
  if (IsMltName(path)) return ScreenMode::MultiColor;
  const std::string extension = std::filesystem::path(path).extension().string();
  if (!ModeFromExtension(extension)) return std::nullopt;
  int64_t fileSize = -1;
  ReadFileHead(path, 0, &fileSize);
  const std::optional<ScreenMode> mode = ModeFromExtensionAndSize(extension, fileSize);
  if (mode != ScreenMode::ThreeColor) return mode;
  return fileSize == ModeInfo(ScreenMode::ThreeColor).rawSize ? mode : std::nullopt;
}

std::optional<ScreenMode> OtherModeOfExtension(ScreenMode mode, const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  const std::optional<ScreenMode> named = ModeFromExtension(extension);
  if (!named || *named == mode) return std::nullopt;
  // A mode may share another's extension (ULAplus's .scr, told apart by its size).
  std::string_view own = ModeInfo(mode).extensions;
  for (size_t end; !own.empty(); own = end == own.npos ? std::string_view() : own.substr(end + 1)) {
    end = own.find(';');
    if (EqualNoCase(own.substr(0, end), std::string_view(extension).substr(1))) return std::nullopt;
  }
  return named;
}

}  // namespace tavlin
