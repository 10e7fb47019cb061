#pragma once
// TR-DOS disk images: .trd (the disk's sectors in order) and .scl (a list of
// files), read, and written as TR-DOS itself would add a file.
//
// The layout is TR-DOS 5.0x's own, as its catalogue routines leave it on the
// disk, and as RamSoft's description of the .trd format (the one emulators
// follow) and the Sinclair Wiki's "TRD format" and "TR-DOS filesystem" pages
// give it: 16 sectors of 256 bytes a track, logical track 2 * cylinder + side;
// sectors 0-7 of track 0 hold 128 catalogue entries of 16 bytes (name 8, type
// 1, start 2, length 2, sectors 1, first sector 1, first track 1; a first byte
// of 0 ends the catalogue, 1 marks a deleted file), sector 8 the disk's
// information at 0xe1..0xfc: first free sector and track, disk type (0x16 80
// tracks double-sided, 0x17 40 double-sided, 0x18 80 single-sided, 0x19 40
// single-sided), file count, free sectors (2 bytes), the TR-DOS mark 0x10,
// deleted files at 0xf4 and the label at 0xf5 (8 bytes). Files lie one after
// another from track 1 on. An .scl file is "SINCLAIR", a file count, the
// catalogue entries without their first sector and track (14 bytes each), the
// files' sectors in order, and the 32-bit little-endian sum of every byte
// before it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavlin {

enum class DiskFormat { Trd, Scl };

inline constexpr int kTrdosSectorSize = 256;
inline constexpr int kTrdosMaxFiles = 128;
inline constexpr int kTrdosNameSize = 8;
// The largest image read: 86 cylinders on two sides, more than any drive TR-DOS drives.
inline constexpr int64_t kMaxDiskImageSize = 86 * 2 * 16 * 256;

struct DiskFile {
  std::string name;  // the 8-byte name field as it stands, blanks included
  char type = 'C';   // 'B' BASIC, 'C' code, 'D' data, '#' sequential ...
  uint16_t start = 0;
  uint16_t length = 0;
  uint8_t sectors = 0;
  int firstSector = 0;  // where its sectors start: on the disk, or in an .scl's data
  int firstTrack = 0;
  bool deleted = false;     // .trd only: TR-DOS keeps a deleted file's entry and sectors

  // "NAME.C": the name without trailing blanks, a dot and the type.
  std::string displayName() const;
};

struct DiskImage {
  DiskFormat format = DiskFormat::Trd;
  std::vector<DiskFile> files;  // in catalogue order, deleted ones included
  int freeSectors = 0;          // .scl: what an 80-track double-sided disk would have left
  std::string label;            // .trd only, blanks trimmed
  std::string geometry;         // "80 tracks, double-sided"
  std::vector<uint8_t> bytes;   // the whole image
};

// By the path's extension, any case.
std::optional<DiskFormat> DiskFormatFromPath(const std::string& path);

// Reads the image's catalogue; every count, sector and offset is checked
// against the image. Throws tavlin::Error naming `path` and what is wrong.
DiskImage ReadDiskImage(std::vector<uint8_t> bytes, DiskFormat format, const std::string& path);

// The file's `length` bytes (its sectors, which the catalogue has checked).
std::vector<uint8_t> DiskFileData(const DiskImage& image, const DiskFile& file);

// The files that are not deleted whose name (trailing blanks aside) and type
// match; nullptr when there is none.
const DiskFile* FindDiskFile(const DiskImage& image, const std::string& name, char type);

// An empty 80-track double-sided disk labelled `label` (first 8 characters),
// or an empty .scl.
std::vector<uint8_t> BlankDiskImage(DiskFormat format, const std::string& label);

// The image's bytes with `data` added as a file named by `entry` (name, type,
// start; the length and sectors come from `data`), as TR-DOS saves one: after
// the last file, the catalogue and the free sectors updated. A file of that
// name and type already there is refused unless `replace`, which deletes it
// first as TR-DOS's ERASE does (its sectors come back when it was the last
// file). Refuses a full catalogue and a disk without room. Throws
// tavlin::Error naming `path`.
std::vector<uint8_t> AddDiskFile(const DiskImage& image, const DiskFile& entry, const std::vector<uint8_t>& data,
                                 bool replace, const std::string& path);

}  // namespace tavlin
