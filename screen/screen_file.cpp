#include "screen/screen_file.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "screen/file_io.h"
#include "screen/file_save.h"
#include "screen/hobeta.h"
#include "screen/screen_decode.h"

namespace tavlin {

std::vector<uint8_t> ScreenFileBytes(const std::string& path, const tbytelist& list, bool hobeta) {
  tbytelist file;
  if (hobeta) BuildHobetaHeader(path, list.Count(), file);
  file.Data.insert(file.Data.end(), list.Data.begin(), list.Data.end());
  return std::move(file.Data);
}

void SaveScreenFile(const std::string& path, const tbytelist& list, bool hobeta) {
  ReplaceFileAtomically(path, ScreenFileBytes(path, list, hobeta));
}

std::string LoadedScreen::shortMessage(const std::string& path) const {
  if (!shortFile()) return {};
  // Only a 3-Color list stops where the file did; the others are filled up with zeros.
  const bool planes = list.Count() < bytesNeeded;
  return path + " holds " + std::to_string(bytesRead) + " bytes of screen; this mode needs " +
         std::to_string(bytesNeeded) + ". " +
         (planes ? "Planes the file does not complete stay black." : "The missing bytes read as zero.");
}

LoadedScreen LoadScreenBytes(const uint8_t* data, size_t size, ScreenMode mode, bool hobeta) {
  const int32_t needed = ModeInfo(mode).rawSize;
  const size_t skip = hobeta ? std::min(size, size_t(kHobetaHeaderSize)) : 0;
  const size_t take = std::min(size - skip, size_t(needed));

  LoadedScreen loaded;
  loaded.hobeta = hobeta;
  loaded.bytesRead = int32_t(take);
  loaded.bytesNeeded = needed;
  if (take > 0) loaded.list.Data.assign(data + skip, data + skip + take);
  // 3-Color keeps only what was read; the other pages always hold a whole screen.
  if (mode != ScreenMode::ThreeColor) loaded.list.Data.resize(size_t(needed), 0);
  loaded.preview = DecodeScreen(mode, loaded.list);
  return loaded;
}

std::vector<std::string> LoadedScreen::notes(const std::string& path) const {
  std::vector<std::string> lines;
  if (hobetaByContent) lines.push_back(path + " starts with a Hobeta header, so it was read as a Hobeta file.");
  if (bytesIgnored > 0)
    lines.push_back(path + " is longer than this mode needs: its last " + std::to_string(bytesIgnored) +
                    (bytesIgnored == 1 ? " byte was" : " bytes were") + " ignored.");
  return lines;
}

bool IsHobetaUnderRawName(const uint8_t* data, size_t size, int64_t fileSize, ScreenMode mode) {
  const int32_t needed = ModeInfo(mode).rawSize;
  return fileSize == needed + kHobetaHeaderSize && size >= size_t(kHobetaHeaderSize) &&
         IsHobetaHeaderFor(data, needed);
}

size_t ScreenHeadSize(ScreenMode mode) { return size_t(ModeInfo(mode).rawSize) + kHobetaHeaderSize; }

LoadedScreen LoadScreenHead(const std::vector<uint8_t>& head, int64_t fileSize, bool hobetaByName, ScreenMode mode) {
  const bool byContent = !hobetaByName && IsHobetaUnderRawName(head.data(), head.size(), fileSize, mode);
  const bool hobeta = hobetaByName || byContent;
  const size_t used = std::min(head.size(), size_t(ModeInfo(mode).rawSize) + (hobeta ? kHobetaHeaderSize : 0));
  LoadedScreen loaded = LoadScreenBytes(head.data(), used, mode, hobeta);
  loaded.hobetaByContent = byContent;
  if (fileSize > int64_t(used)) loaded.bytesIgnored = fileSize - int64_t(used);
  return loaded;
}

LoadedScreen LoadScreenFile(const std::string& path, ScreenMode mode) {
  int64_t fileSize = -1;
  const std::vector<uint8_t> head = ReadFileHead(path, ScreenHeadSize(mode), &fileSize);
  return LoadScreenHead(head, fileSize, IsHobetaName(path), mode);
}

}  // namespace tavlin
