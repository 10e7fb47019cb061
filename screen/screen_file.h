#pragma once
// A page's screen as a file: raw, or behind a Hobeta header; loading one back
// with its preview.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/bitmap.h"
#include "screen/screen_bytes.h"
#include "screen/screen_mode.h"

namespace tavlin {

// The bytes of the file `path` holding `list`: after a Hobeta header built from
// the path's file name when `hobeta` is set (the caller's choice of file type
// decides, not the extension).
std::vector<uint8_t> ScreenFileBytes(const std::string& path, const ScreenBytes& list, bool hobeta);

// Saves ScreenFileBytes through the atomic save: an existing file is replaced
// only by a complete new one. Throws tavlin::Error naming the file and the
// system's reason.
void SaveScreenFile(const std::string& path, const ScreenBytes& list, bool hobeta);

struct LoadedScreen {
  // Normal, GigaScreen, MultiColor, Double MultiColor: the mode's whole size,
  // bytes the file did not hold being zero. 3-Color: the bytes read.
  ScreenBytes bytes;
  Bitmap preview;     // 256x192; 512x192 for Timex hi-res
  bool hobeta = false;
  bool hobetaByContent = false;  // a raw name, but the bytes are a Hobeta file of this mode
  bool plus3dos = false;         // a +3DOS header was found in front of the screen and skipped
  int32_t bytesRead = 0;    // screen bytes the file held, after any header, up to bytesNeeded
  int32_t bytesNeeded = 0;  // the mode's size
  int64_t bytesIgnored = 0;  // bytes after the mode's size, not read
  int64_t fileSize = -1;     // the whole file, header included; -1 when not known
  // When fileSize fits none of the layouts a file of its name can have, those
  // layouts' sizes ("6912 bytes raw, 6929 with a Hobeta header or ..."); else empty.
  std::string expectedSizes;

  bool shortFile() const { return bytesRead < bytesNeeded; }
  // What to tell the user after a short load of `path`; empty when the file was complete.
  std::string shortMessage(const std::string& path) const;
  // One line each for what the user should know about how `path` was read: a
  // Hobeta or +3DOS header found under a raw name, bytes ignored at the end, a
  // size that fits no layout.
  std::vector<std::string> notes(const std::string& path) const;
};

// Reads `data` as a screen file of `mode`: a Hobeta header, when there is one, is
// skipped unexamined; only the mode's size is taken after it.
LoadedScreen LoadScreenBytes(const uint8_t* data, size_t size, ScreenMode mode, bool hobeta);

// Whether `data`, the first bytes of a file of `fileSize` bytes with a raw
// name, is a Hobeta file of `mode` all the same: exactly a header and the
// mode's size, and a header whose length, sector count and checksum agree.
bool IsHobetaUnderRawName(const uint8_t* data, size_t size, int64_t fileSize, ScreenMode mode);

// Whether the path's extension is .mlt (any case): a MultiColor screen with
// its bitmap in the screen's line order, then the attributes top to bottom.
bool IsMltName(const std::string& path);

// The most bytes of a file LoadScreenHead looks at: the mode's size and the
// longest header's worth more, to recognise one under a raw name.
size_t ScreenHeadSize(ScreenMode mode);

// The screen of a file from its first ScreenHeadSize bytes, `fileSize` being
// the whole file's size (-1: not known), read as LoadScreenFile reads a file
// called `name` (only its extension counts; errors name it).
LoadedScreen LoadScreenHead(const std::vector<uint8_t>& head, int64_t fileSize, const std::string& name,
                            ScreenMode mode);

// A file whose extension starts with '$' is Hobeta, and so is one that
// IsHobetaUnderRawName recognises; one under another raw name that starts with
// a +3DOS header is read after it. A .mlt file (IsMltName) goes on the
// MultiColor page only and is read into the .mc file's order. The mode comes
// from the caller's page, not from the extension. Throws tavlin::Error naming
// the file when it cannot be opened or read, or is a .mlt file for another mode.
LoadedScreen LoadScreenFile(const std::string& path, ScreenMode mode);

}  // namespace tavlin
