#include "screen/trdos_image.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "base/error.h"
#include "screen/hobeta.h"
#include "base/no_case.h"

namespace tavlin {

namespace {

constexpr int kSectorsPerTrack = 16;
constexpr int kTrackSize = kSectorsPerTrack * kTrdosSectorSize;
constexpr int kEntrySize = 16;
constexpr int kSclEntrySize = 14;
constexpr int kInfoSector = 8 * kTrdosSectorSize;
constexpr int kInfoFirstSector = kInfoSector + 0xe1;
constexpr int kInfoFirstTrack = kInfoSector + 0xe2;
constexpr int kInfoDiskType = kInfoSector + 0xe3;
constexpr int kInfoFileCount = kInfoSector + 0xe4;
constexpr int kInfoFreeSectors = kInfoSector + 0xe5;
constexpr int kInfoMark = kInfoSector + 0xe7;
constexpr int kInfoPadding = kInfoSector + 0xea;  // 9 blanks
constexpr int kInfoDeleted = kInfoSector + 0xf4;
constexpr int kInfoLabel = kInfoSector + 0xf5;
constexpr uint8_t kTrdosMark = 0x10;
constexpr uint8_t kDiskType80Double = 0x16;
constexpr uint8_t kEndOfCatalogue = 0x00;
constexpr uint8_t kDeletedFile = 0x01;
constexpr std::string_view kSclSignature = "SINCLAIR";
constexpr int kSclHeaderSize = 9;
constexpr int kSclChecksumSize = 4;
// An 80-track double-sided disk less its catalogue track: what an .scl's files may fill.
constexpr int kDiskDataSectors = 160 * kSectorsPerTrack - kSectorsPerTrack;

struct Geometry {
  uint8_t type;
  int cylinders;
  int sides;
  const char* text;
};
constexpr std::array<Geometry, 4> kGeometries = {{{0x16, 80, 2, "80 tracks, double-sided"},
                                                  {0x17, 40, 2, "40 tracks, double-sided"},
                                                  {0x18, 80, 1, "80 tracks, single-sided"},
                                                  {0x19, 40, 1, "40 tracks, single-sided"}}};

const Geometry* GeometryOf(uint8_t type) {
  for (const Geometry& g : kGeometries)
    if (g.type == type) return &g;
  return nullptr;
}

int Word(const std::vector<uint8_t>& bytes, size_t at) { return bytes[at] | bytes[at + 1] << 8; }

void PutWord(std::vector<uint8_t>& bytes, size_t at, int value) {
  bytes[at] = uint8_t(value & 0xff);
  bytes[at + 1] = uint8_t(value >> 8 & 0xff);
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The first 13 bytes every entry has, .trd's and .scl's alike.
DiskFile ReadEntry(const std::vector<uint8_t>& bytes, size_t at) {
  DiskFile f;
  f.name.assign(bytes.begin() + long(at), bytes.begin() + long(at) + kTrdosNameSize);
  f.type = char(bytes[at + 8]);
  f.start = uint16_t(Word(bytes, at + 9));
  f.length = uint16_t(Word(bytes, at + 11));
  f.sectors = bytes[at + 13];
  return f;
}

void WriteEntry(std::vector<uint8_t>& bytes, size_t at, const DiskFile& f) {
  for (int i = 0; i < kTrdosNameSize; ++i)
    bytes[at + size_t(i)] = size_t(i) < f.name.size() ? uint8_t(f.name[size_t(i)]) : uint8_t(' ');
  bytes[at + 8] = uint8_t(f.type);
  PutWord(bytes, at + 9, f.start);
  PutWord(bytes, at + 11, f.length);
  bytes[at + 13] = f.sectors;
}

size_t FileOffset(const DiskFile& f) { return size_t(f.firstTrack * kSectorsPerTrack + f.firstSector) * kTrdosSectorSize; }

Error Damaged(const std::string& path, const std::string& why) {
  return Error("Cannot read the TR-DOS disk image " + path + ": " + why);
}

DiskImage ReadTrd(std::vector<uint8_t> bytes, const std::string& path) {
  if (bytes.size() < size_t(kInfoSector + kTrdosSectorSize))
    throw Damaged(path, "it is " + std::to_string(bytes.size()) + " bytes, too short to hold the catalogue (" +
                            std::to_string(kInfoSector + kTrdosSectorSize) + ")");
  if (bytes[kInfoMark] != kTrdosMark) throw Damaged(path, "its ninth sector does not carry TR-DOS's mark (0x10 at 0xe7)");
  const Geometry* geometry = GeometryOf(bytes[kInfoDiskType]);
  if (!geometry) throw Damaged(path, "its disk type " + std::to_string(bytes[kInfoDiskType]) + " is none of TR-DOS's");
  DiskImage image;
  image.format = DiskFormat::Trd;
  image.geometry = geometry->text;
  image.label = Trimmed(std::string(bytes.begin() + kInfoLabel, bytes.begin() + kInfoLabel + kTrdosNameSize));
  image.freeSectors = Word(bytes, kInfoFreeSectors);
  if (bytes[kInfoFirstSector] >= kSectorsPerTrack)
    throw Damaged(path, "its first free sector " + std::to_string(bytes[kInfoFirstSector]) + " is past a track's 16");
  const int count = bytes[kInfoFileCount];
  if (count > kTrdosMaxFiles) throw Damaged(path, "its catalogue claims " + std::to_string(count) + " files, more than 128");
  const int tracks = geometry->cylinders * geometry->sides;
  for (int i = 0; i < count; ++i) {
    const size_t at = size_t(i * kEntrySize);
    if (bytes[at] == kEndOfCatalogue)
      throw Damaged(path, "its catalogue ends after " + std::to_string(i) + " of the " + std::to_string(count) +
                              " files it claims");
    DiskFile f = ReadEntry(bytes, at);
    f.firstSector = bytes[at + 14];
    f.firstTrack = bytes[at + 15];
    f.deleted = bytes[at] == kDeletedFile;
    const std::string name = "file " + std::to_string(i + 1) + " (" + f.displayName() + ")";
    if (f.firstSector >= kSectorsPerTrack || f.firstTrack >= tracks)
      throw Damaged(path, name + " starts at track " + std::to_string(f.firstTrack) + ", sector " +
                              std::to_string(f.firstSector) + ", outside the disk");
    if (!f.deleted && f.length > f.sectors * kTrdosSectorSize)
      throw Damaged(path, name + " is " + std::to_string(f.length) + " bytes long but has only " +
                              std::to_string(f.sectors) + " sectors");
    if (!f.deleted && FileOffset(f) + f.length > bytes.size())
      throw Damaged(path, name + " lies past the end of the image (" + std::to_string(bytes.size()) + " bytes)");
    image.files.push_back(std::move(f));
  }
  image.bytes = std::move(bytes);
  return image;
}

uint32_t Sum(const std::vector<uint8_t>& bytes, size_t end) {
  uint32_t sum = 0;
  for (size_t i = 0; i < end; ++i) sum += bytes[i];
  return sum;
}

DiskImage ReadScl(std::vector<uint8_t> bytes, const std::string& path) {
  if (bytes.size() < size_t(kSclHeaderSize + kSclChecksumSize) ||
      !std::equal(kSclSignature.begin(), kSclSignature.end(), bytes.begin()))
    throw Error("Cannot read the .scl disk image " + path + ": it does not start with \"SINCLAIR\" and a file count");
  DiskImage image;
  image.format = DiskFormat::Scl;
  image.geometry = "a file list";
  const int count = bytes[8];
  if (count > kTrdosMaxFiles) throw Damaged(path, "it claims " + std::to_string(count) + " files, more than 128");
  size_t data = size_t(kSclHeaderSize + count * kSclEntrySize);
  if (data + kSclChecksumSize > bytes.size())
    throw Damaged(path, "its " + std::to_string(count) + " catalogue entries run past the end of the file");
  int used = 0;
  for (int i = 0; i < count; ++i) {
    DiskFile f = ReadEntry(bytes, size_t(kSclHeaderSize + i * kSclEntrySize));
    const std::string name = "file " + std::to_string(i + 1) + " (" + f.displayName() + ")";
    if (f.length > f.sectors * kTrdosSectorSize)
      throw Damaged(path, name + " is " + std::to_string(f.length) + " bytes long but has only " +
                              std::to_string(f.sectors) + " sectors");
    // Where its sectors start, kept in the track and sector fields .scl does not have.
    const size_t sector = (data - kSclHeaderSize - size_t(count * kSclEntrySize)) / kTrdosSectorSize;
    f.firstTrack = int(sector / kSectorsPerTrack);
    f.firstSector = int(sector % kSectorsPerTrack);
    data += size_t(f.sectors) * kTrdosSectorSize;
    if (data + kSclChecksumSize > bytes.size()) throw Damaged(path, name + " runs past the end of the file");
    used += f.sectors;
    image.files.push_back(std::move(f));
  }
  if (data + kSclChecksumSize != bytes.size())
    throw Damaged(path, std::to_string(bytes.size() - data - kSclChecksumSize) + " bytes follow its files' sectors");
  if (Sum(bytes, data) != uint32_t(Word(bytes, data) | Word(bytes, data + 2) << 16))
    throw Damaged(path, "its checksum does not match its bytes");
  image.freeSectors = std::max(0, kDiskDataSectors - used);
  image.bytes = std::move(bytes);
  return image;
}

size_t SclDataStart(const DiskImage& image) {
  return size_t(kSclHeaderSize) + image.files.size() * kSclEntrySize;
}

std::vector<uint8_t> FileSectors(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> sectors = data;
  sectors.resize((data.size() + kTrdosSectorSize - 1) / kTrdosSectorSize * kTrdosSectorSize, 0);
  return sectors;
}

std::vector<uint8_t> WriteScl(const std::vector<std::pair<DiskFile, std::vector<uint8_t>>>& files) {
  std::vector<uint8_t> bytes(kSclSignature.begin(), kSclSignature.end());
  bytes.push_back(uint8_t(files.size()));
  for (const auto& [file, data] : files) {
    const size_t at = bytes.size();
    bytes.resize(at + kSclEntrySize);
    WriteEntry(bytes, at, file);
  }
  for (const auto& [file, data] : files) {
    const std::vector<uint8_t> sectors = FileSectors(data);
    bytes.insert(bytes.end(), sectors.begin(), sectors.end());
  }
  const uint32_t sum = Sum(bytes, bytes.size());
  for (int i = 0; i < kSclChecksumSize; ++i) bytes.push_back(uint8_t(sum >> (8 * i)));
  return bytes;
}

std::vector<uint8_t> AddToScl(const DiskImage& image, const DiskFile& entry, const std::vector<uint8_t>& data,
                              const DiskFile* old) {
  std::vector<std::pair<DiskFile, std::vector<uint8_t>>> files;
  for (const DiskFile& f : image.files)
    files.push_back({f, &f == old ? data : DiskFileData(image, f)});
  if (old)
    files[size_t(old - image.files.data())].first = entry;
  else
    files.push_back({entry, data});
  return WriteScl(files);
}

std::vector<uint8_t> AddToTrd(const DiskImage& image, const DiskFile& entry, const std::vector<uint8_t>& data,
                              const DiskFile* old, const std::string& path) {
  std::vector<uint8_t> bytes = image.bytes;
  int count = bytes[kInfoFileCount];
  int freeSectors = Word(bytes, kInfoFreeSectors);
  int firstSector = bytes[kInfoFirstSector];
  int firstTrack = bytes[kInfoFirstTrack];
  if (old) {
    const size_t index = size_t(old - image.files.data());
    if (int(index) + 1 == count) {
      // The last file's sectors are the free space's start again.
      bytes[index * kEntrySize] = kEndOfCatalogue;
      --count;
      freeSectors += old->sectors;
      firstSector = old->firstSector;
      firstTrack = old->firstTrack;
    } else {
      bytes[index * kEntrySize] = kDeletedFile;
      ++bytes[kInfoDeleted];
    }
  }
  if (count >= kTrdosMaxFiles) throw Error("Cannot add " + entry.displayName() + " to " + path + ": its catalogue holds 128 files, as many as TR-DOS allows");
  if (entry.sectors > freeSectors)
    throw Error("Cannot add " + entry.displayName() + " to " + path + ": it needs " + std::to_string(entry.sectors) +
                " sectors and the disk has " + std::to_string(freeSectors) + " free");
  const Geometry* geometry = GeometryOf(bytes[kInfoDiskType]);
  const size_t start = size_t(firstTrack * kSectorsPerTrack + firstSector) * kTrdosSectorSize;
  const size_t end = start + size_t(entry.sectors) * kTrdosSectorSize;
  if (end > size_t(geometry->cylinders * geometry->sides) * kTrackSize)
    throw Error("Cannot add " + entry.displayName() + " to " + path + ": its free sectors run past the disk's last track");
  // An image cut short after its last file grows to the whole disk.
  bytes.resize(std::max(bytes.size(), size_t(geometry->cylinders * geometry->sides) * kTrackSize), 0);
  const std::vector<uint8_t> sectors = FileSectors(data);
  std::copy(sectors.begin(), sectors.end(), bytes.begin() + long(start));
  DiskFile placed = entry;
  placed.firstSector = firstSector;
  placed.firstTrack = firstTrack;
  const size_t at = size_t(count) * kEntrySize;
  WriteEntry(bytes, at, placed);
  bytes[at + 14] = uint8_t(placed.firstSector);
  bytes[at + 15] = uint8_t(placed.firstTrack);
  const int next = firstTrack * kSectorsPerTrack + firstSector + entry.sectors;
  bytes[kInfoFirstSector] = uint8_t(next % kSectorsPerTrack);
  bytes[kInfoFirstTrack] = uint8_t(next / kSectorsPerTrack);
  bytes[kInfoFileCount] = uint8_t(count + 1);
  PutWord(bytes, kInfoFreeSectors, freeSectors - entry.sectors);
  return bytes;
}

}  // namespace

std::string DiskFile::displayName() const {
  std::string shown;
  for (const char c : Trimmed(name)) shown += c >= ' ' && c <= '~' ? c : '?';
  const bool printable = type >= ' ' && type <= '~';
  return shown + "." + (printable ? std::string(1, type) : "?");
}

std::optional<DiskFormat> DiskFormatFromPath(const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  if (EqualNoCase(extension, ".trd")) return DiskFormat::Trd;
  if (EqualNoCase(extension, ".scl")) return DiskFormat::Scl;
  return std::nullopt;
}

DiskImage ReadDiskImage(std::vector<uint8_t> bytes, DiskFormat format, const std::string& path) {
  return format == DiskFormat::Trd ? ReadTrd(std::move(bytes), path) : ReadScl(std::move(bytes), path);
}

std::vector<uint8_t> DiskFileData(const DiskImage& image, const DiskFile& file) {
  const size_t sclStart = image.format == DiskFormat::Scl ? SclDataStart(image) : 0;
  // A deleted file's sectors may lie past an image cut short after the last one kept.
  const size_t begin = std::min(image.bytes.size(), sclStart + FileOffset(file));
  const size_t end = std::min(image.bytes.size(), begin + file.length);
  return std::vector<uint8_t>(image.bytes.begin() + long(begin), image.bytes.begin() + long(end));
}

const DiskFile* FindDiskFile(const DiskImage& image, const std::string& name, char type) {
  for (const DiskFile& f : image.files)
    if (!f.deleted && f.type == type && Trimmed(f.name) == Trimmed(name)) return &f;
  return nullptr;
}

std::vector<uint8_t> BlankDiskImage(DiskFormat format, const std::string& label) {
  if (format == DiskFormat::Scl) return WriteScl({});
  std::vector<uint8_t> bytes(size_t(160) * kTrackSize, 0);
  bytes[kInfoFirstSector] = 0;
  bytes[kInfoFirstTrack] = 1;
  bytes[kInfoDiskType] = kDiskType80Double;
  PutWord(bytes, kInfoFreeSectors, kDiskDataSectors);
  bytes[kInfoMark] = kTrdosMark;
  std::fill_n(bytes.begin() + kInfoPadding, 9, uint8_t(' '));
  for (int i = 0; i < kTrdosNameSize; ++i)
    bytes[size_t(kInfoLabel + i)] = size_t(i) < label.size() ? uint8_t(label[size_t(i)]) : uint8_t(' ');
  return bytes;
}

std::vector<uint8_t> AddDiskFile(const DiskImage& image, const DiskFile& entry, const std::vector<uint8_t>& data,
                                 bool replace, const std::string& path) {
  if (data.size() > size_t(kHobetaMaxDataLength))
    throw Error("Cannot add " + entry.displayName() + " to " + path + ": it is " + std::to_string(data.size()) +
                " bytes, more than a TR-DOS file holds (" + std::to_string(kHobetaMaxDataLength) + ")");
  DiskFile sized = entry;
  sized.length = uint16_t(data.size());
  sized.sectors = uint8_t(FileSectors(data).size() / kTrdosSectorSize);
  const DiskFile* old = FindDiskFile(image, entry.name, entry.type);
  if (old && !replace)
    throw Error("Cannot add " + entry.displayName() + " to " + path + ": the disk already has a file of that name " +
                "(give --replace to replace it)");
  if (image.format == DiskFormat::Trd) return AddToTrd(image, sized, data, old, path);
  const int freed = old ? old->sectors : 0;
  if (!old && image.files.size() >= size_t(kTrdosMaxFiles))
    throw Error("Cannot add " + entry.displayName() + " to " + path + ": it holds 128 files, as many as TR-DOS allows");
  if (sized.sectors > image.freeSectors + freed)
    throw Error("Cannot add " + entry.displayName() + " to " + path + ": it needs " + std::to_string(sized.sectors) +
                " sectors and a disk it is copied to would have " + std::to_string(image.freeSectors + freed) + " free");
  return AddToScl(image, sized, data, old);
}

}  // namespace tavlin
