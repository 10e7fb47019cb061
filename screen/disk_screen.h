#pragma once
// Screen files on TR-DOS disk images: IMAGE:NAME.C names one, a screen is read
// from one as its raw file, and saved into one as a code file.
#include <optional>
#include <string>
#include <vector>

#include "screen/screen_file.h"
#include "screen/screen_mode.h"
#include "screen/trdos_image.h"

namespace tavlin {

struct DiskFilePath {
  std::string image;  // the .trd or .scl file
  std::string name;   // empty: the image alone
  char type = 'C';
};

// "disk.trd:pic.C" (the image's extension, any case, then ':'), or a .trd/.scl
// path alone; nullopt for any other path.
std::optional<DiskFilePath> SplitDiskFilePath(const std::string& path);

// Reads the image file (at most kMaxDiskImageSize bytes) and its catalogue.
DiskImage ReadDiskImageFile(const std::string& path);

// The screen file `at` names. Without a name the image's only file whose
// length is a mode's raw size. Throws tavlin::Error naming the files the
// image holds when there is no such file, or not only one.
const DiskFile& DiskScreenFile(const DiskImage& image, const DiskFilePath& at);

// The mode the file's length gives; tavlin::Error when it fits none.
ScreenMode DiskScreenMode(const DiskFile& file, const std::string& where);

// The file read as a raw screen file of `mode`, as LoadScreenBytes reads one.
LoadedScreen LoadDiskScreen(const DiskImage& image, const DiskFile& file, ScreenMode mode);

// The screen's catalogue entry: code at 16384, the name `at` gives or else the
// first eight characters of `sourcePath`'s base name, as a Hobeta header's.
DiskFile ScreenDiskEntry(const DiskFilePath& at, const std::string& sourcePath);

// The bytes of `at.image` with `screen` added as `entry` (AddDiskFile); an
// image that does not exist yet starts blank, labelled after its own name.
std::vector<uint8_t> DiskImageWithFile(const DiskFilePath& at, const DiskFile& entry,
                                       const std::vector<uint8_t>& screen, bool replace);

// One line per file: "pic.C  16384  6912 bytes  27 sectors  Normal Screen".
std::vector<std::string> DiskCatalogueLines(const DiskImage& image);

}  // namespace tavlin
