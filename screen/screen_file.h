#pragma once
// A page's screen as a file: raw, or behind a Hobeta header; loading one back
// with its preview.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/bitmap.h"
#include "screen/bytelist.h"
#include "screen/screen_mode.h"

namespace tavlin {

// The bytes of the file `path` holding `list`: after a Hobeta header built from
// the path's file name when `hobeta` is set (the caller's choice of file type
// decides, not the extension).
std::vector<uint8_t> ScreenFileBytes(const std::string& path, const tbytelist& list, bool hobeta);

// Saves ScreenFileBytes through the atomic save: an existing file is replaced
// only by a complete new one. Throws tavlin::Error naming the file and the
// system's reason.
void SaveScreenFile(const std::string& path, const tbytelist& list, bool hobeta);

struct LoadedScreen {
  // Normal, GigaScreen, MultiColor, Double MultiColor: the mode's whole size,
  // bytes the file did not hold being zero. 3-Color: the bytes read.
  tbytelist list;
  Bitmap preview;     // 256x192
  bool hobeta = false;
  bool hobetaByContent = false;  // a raw name, but the bytes are a Hobeta file of this mode
  int32_t bytesRead = 0;    // screen bytes the file held, after any header, up to bytesNeeded
  int32_t bytesNeeded = 0;  // the mode's size
  int64_t bytesIgnored = 0;  // bytes after the mode's size, not read

  bool shortFile() const { return bytesRead < bytesNeeded; }
  // What to tell the user after a short load of `path`; empty when the file was complete.
  std::string shortMessage(const std::string& path) const;
  // One line each for what the user should know about how `path` was read: a
  // Hobeta header found under a raw name, bytes ignored at the end.
  std::vector<std::string> notes(const std::string& path) const;
};

// Reads `data` as a screen file of `mode`: a Hobeta header, when there is one, is
// skipped unexamined; only the mode's size is taken after it.
LoadedScreen LoadScreenBytes(const uint8_t* data, size_t size, ScreenMode mode, bool hobeta);

// Whether `data`, the first bytes of a file of `fileSize` bytes with a raw
// name, is a Hobeta file of `mode` all the same: exactly a header and the
// mode's size, and a header whose length, sector count and checksum agree.
bool IsHobetaUnderRawName(const uint8_t* data, size_t size, int64_t fileSize, ScreenMode mode);

// The most bytes of a file LoadScreenHead looks at: the mode's size and a
// header's worth more, to recognise one under a raw name.
size_t ScreenHeadSize(ScreenMode mode);

// The screen of a file from its first ScreenHeadSize bytes, `fileSize` being
// the whole file's size (-1: not known). Hobeta when `hobetaByName`, or when
// IsHobetaUnderRawName recognises the bytes.
LoadedScreen LoadScreenHead(const std::vector<uint8_t>& head, int64_t fileSize, bool hobetaByName, ScreenMode mode);

// A file whose extension starts with '$' is Hobeta, and so is one that
// IsHobetaUnderRawName recognises; the mode comes from the caller's page, not
// from the extension. Throws tavlin::Error naming the file when it cannot be
// opened or read.
LoadedScreen LoadScreenFile(const std::string& path, ScreenMode mode);

}  // namespace tavlin
