#include "screen/screen_file.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/file_io.h"
#include "base/file_save.h"
#include "screen/hobeta.h"
#include "screen/layout.h"
#include "screen/multicolor_layout.h"
#include "base/no_case.h"
#include "screen/palette_screen.h"
#include "screen/plus3dos.h"
#include "screen/screen_decode.h"

namespace tavlin {

std::vector<uint8_t> ScreenFileBytes(const std::string& path, const ScreenBytes& list, bool hobeta) {
  ScreenBytes file;
  if (hobeta) BuildHobetaHeader(path, int(list.size()), file);
  file.insert(file.end(), list.begin(), list.end());
  return file;
}

void SaveScreenFile(const std::string& path, const ScreenBytes& list, bool hobeta) {
  ReplaceFileAtomically(path, ScreenFileBytes(path, list, hobeta));
}

std::string LoadedScreen::shortMessage(const std::string& path) const {
  if (!shortFile()) return {};
  // Only a 3-Color list stops where the file did; the others are filled up with zeros.
  const bool planes = int(bytes.size()) < bytesNeeded;
  return path + " holds " + std::to_string(bytesRead) + " bytes of screen; this mode needs " +
         std::to_string(bytesNeeded) + ". " +
         (planes ? "Planes the file does not complete stay black." : "The missing bytes read as zero.");
}

LoadedScreen LoadScreenBytes(const uint8_t* data, size_t size, ScreenMode mode, bool hobeta) {
  const size_t skip = hobeta ? std::min(size, size_t(kHobetaHeaderSize)) : 0;
  const int32_t needed = mode == ScreenMode::Layer2 ? Layer2ListSize(int64_t(size - skip)) : ModeInfo(mode).rawSize;
  const size_t take = std::min(size - skip, size_t(needed));

  LoadedScreen loaded;
  loaded.hobeta = hobeta;
  loaded.bytesRead = int32_t(take);
  loaded.bytesNeeded = needed;
  if (take > 0) loaded.bytes.assign(data + skip, data + skip + take);
  // 3-Color keeps only what was read; the other pages always hold a whole screen.
  if (mode != ScreenMode::ThreeColor) loaded.bytes.resize(size_t(needed), 0);
  loaded.preview = DecodeScreen(mode, loaded.bytes);
  return loaded;
}

std::vector<std::string> LoadedScreen::notes(const std::string& path) const {
  std::vector<std::string> lines;
  if (hobetaByContent) lines.push_back(path + " starts with a Hobeta header, so it was read as a Hobeta file.");
  if (plus3dos) lines.push_back(path + " starts with a +3DOS header, which was skipped.");
  if (bytesIgnored > 0)
    lines.push_back(path + " is longer than this mode needs: its last " + std::to_string(bytesIgnored) +
                    (bytesIgnored == 1 ? " byte was" : " bytes were") + " ignored.");
  if (!expectedSizes.empty())
    lines.push_back(path + " is " + std::to_string(fileSize) + " bytes, which fits no layout of this mode: expected " +
                    expectedSizes + ".");
  return lines;
}

bool IsHobetaUnderRawName(const uint8_t* data, size_t size, int64_t fileSize, ScreenMode mode) {
  const int32_t needed = ModeInfo(mode).rawSize;
  return fileSize == needed + kHobetaHeaderSize && size >= size_t(kHobetaHeaderSize) &&
         IsHobetaHeaderFor(data, needed);
}

bool IsMltName(const std::string& path) {
  // By its end, so that a bare ".mlt" (a would-be extension) counts as well.
  return path.size() >= 4 && EqualNoCase(std::string_view(path).substr(path.size() - 4), ".mlt");
}

namespace {

// A .mlt file's bytes read into the .mc file's order; missing bytes read as zero.
LoadedScreen LoadMltBytes(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + std::min(size, size_t(kMultiColorSize)));
  const auto have = int32_t(bytes.size());
  bytes.resize(size_t(kMultiColorSize), 0);
  const std::vector<uint8_t> bitmap = ScreenToPlainOrder(std::span<const uint8_t>(bytes).first(size_t(kBitmapSize)));
  std::copy(bitmap.begin(), bitmap.end(), bytes.begin());
  LoadedScreen loaded = LoadScreenBytes(bytes.data(), bytes.size(), ScreenMode::MultiColor, false);
  loaded.bytesRead = have;
  return loaded;
}

// The sizes a file of this name can have for `mode`, as LoadedScreen::expectedSizes
// words them, or empty when `fileSize` is one of them.
std::string ExpectedSizes(int64_t fileSize, int64_t raw, bool hobetaName, bool mlt) {
  std::vector<std::pair<int64_t, std::string>> layouts;
  if (!hobetaName) layouts.push_back({raw, mlt ? "" : " raw"});
  if (!mlt) layouts.push_back({raw + kHobetaHeaderSize, " with a Hobeta header"});
  if (!hobetaName && !mlt) layouts.push_back({raw + kPlus3DosHeaderSize, " with a +3DOS header"});
  std::string text;
  for (size_t i = 0; i < layouts.size(); ++i) {
    if (layouts[i].first == fileSize || fileSize < 0) return "";
    if (i > 0) text += i + 1 == layouts.size() ? " or " : ", ";
    text += std::to_string(layouts[i].first) + (i == 0 ? " bytes" : "") + layouts[i].second;
  }
  return text;
}

}  // namespace

size_t ScreenHeadSize(ScreenMode mode) { return size_t(ModeInfo(mode).rawSize) + kPlus3DosHeaderSize; }

LoadedScreen LoadScreenHead(const std::vector<uint8_t>& head, int64_t fileSize, const std::string& name,
                            ScreenMode mode) {
  const bool mlt = IsMltName(name);
  if (mlt && mode != ScreenMode::MultiColor)
    throw Error("Cannot load " + name + " as " + std::string(ModeInfo(mode).title) +
                ": a .mlt file holds a MultiColor screen");
  const int32_t needed = ModeInfo(mode).rawSize;
  const bool byName = IsHobetaName(name);
  const bool rawName = !byName && !mlt;
  const bool byContent = rawName && IsHobetaUnderRawName(head.data(), head.size(), fileSize, mode);
  const bool hobeta = byName || byContent;
  const bool plus3dos = rawName && !byContent && IsPlus3DosHeader(head.data(), head.size());
  const size_t skip = plus3dos ? size_t(kPlus3DosHeaderSize) : 0;
  const size_t used = std::min(head.size(), skip + size_t(needed) + (hobeta ? kHobetaHeaderSize : 0));
  LoadedScreen loaded = mlt ? LoadMltBytes(head.data(), used)
                            : LoadScreenBytes(head.data() + skip, used - skip, mode, hobeta);
  loaded.hobetaByContent = byContent;
  loaded.plus3dos = plus3dos;
  loaded.fileSize = fileSize;
  if (fileSize > int64_t(used)) loaded.bytesIgnored = fileSize - int64_t(used);
  loaded.expectedSizes = ExpectedSizes(fileSize, ModeInfo(mode).rawSize, byName, mlt);
  // Layer 2 pixels alone, without their palette, are a layout of their own.
  if (mode == ScreenMode::Layer2 && ExpectedSizes(fileSize, kLayer2PixelsSize, byName, mlt).empty())
    loaded.expectedSizes.clear();
  return loaded;
}

LoadedScreen LoadScreenFile(const std::string& path, ScreenMode mode) {
  int64_t fileSize = -1;
  const std::vector<uint8_t> head = ReadFileHead(path, ScreenHeadSize(mode), &fileSize);
  return LoadScreenHead(head, fileSize, path, mode);
}

}  // namespace tavlin
