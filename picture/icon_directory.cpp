#include "picture/icon_directory.h"

#include <algorithm>
#include <cstring>

#include "picture/byte_reader.h"
#include "base/error.h"

namespace tavlin {

namespace {

constexpr size_t kHeaderSize = 6, kEntrySize = 16;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Width and height from the picture's own header, which a directory entry
// cannot always hold (0 stands for 256 and more); the entry's when it has none.
void ReadOwnSize(const ByteReader& file, IconEntry& entry) {
  const ByteReader picture(file.bytes(entry.offset, entry.size));
  if (picture.has(0, 24) && std::memcmp(picture.bytes(0, 8).data(), kPngSignature, 8) == 0) {
    entry.png = true;
    entry.width = picture.be32(16);
    entry.height = picture.be32(20);
  } else if (picture.has(0, 12) && picture.le32(0) >= 12) {
    // A bitmap header; the height counts the colour rows and the mask's.
    const bool os2 = picture.le32(0) == 12;
    entry.width = os2 ? picture.le16(4) : int32_t(picture.le32(4));
    const int64_t both = os2 ? picture.le16(6) : int32_t(picture.le32(8));
    entry.height = (both < 0 ? -both : both) / 2;
  }
}

// The entry's area for choosing the largest, its sides held to 2^31 so that no
// header's sides overflow it; a negative side counts as none.
int64_t Area(const IconEntry& entry) {
  const auto side = [](int64_t v) { return std::clamp<int64_t>(v, 0, int64_t(1) << 31); };
  return side(entry.width) * side(entry.height);
}

}  // namespace

IconChoice ChooseIcon(std::span<const uint8_t> bytes) {
  const ByteReader file(bytes);
  if (!file.has(0, kHeaderSize)) throw Error("it is too short for an icon file");
  const uint16_t type = file.le16(2);
  if (file.le16(0) != 0 || (type != 1 && type != 2)) throw Error("it is not an icon file");
  const int listed = file.le16(4);
  if (listed == 0) throw Error("the icon file lists no pictures");

  IconChoice choice;
  if (listed > kMaxIconEntries)
    choice.warnings.push_back("the icon file lists " + std::to_string(listed) + " pictures; only the first " +
                              std::to_string(kMaxIconEntries) + " were considered");
  const int examined = std::min(listed, kMaxIconEntries);
  int outside = 0;
  bool found = false;
  for (int i = 0; i < examined; ++i) {
    const size_t at = kHeaderSize + size_t(i) * kEntrySize;
    if (!file.has(at, kEntrySize)) {
      outside += examined - i;
      break;
    }
    IconEntry entry;
    entry.width = file.u8(at) ? file.u8(at) : 256;
    entry.height = file.u8(at + 1) ? file.u8(at + 1) : 256;
    entry.size = file.le32(at + 8);
    entry.offset = file.le32(at + 12);
    entry.directoryAt = at;
    if (entry.size == 0 || !file.has(entry.offset, entry.size)) {
      ++outside;
      continue;
    }
    ReadOwnSize(file, entry);
    if (!found || Area(entry) > Area(choice.entry)) choice.entry = entry;
    found = true;
  }
  if (!found) throw Error("none of the " + std::to_string(listed) + " pictures the icon file lists lies within it");
  if (outside > 0)
    choice.warnings.push_back(std::to_string(outside) + " of the pictures the icon file lists lie outside it");
  return choice;
}

std::vector<uint8_t> SingleIconFile(std::span<const uint8_t> file, const IconEntry& entry) {
  // The entry keeps its sizes, colour count and bit depth; only its offset changes.
  const ByteReader reader(file);
  const auto fields = reader.bytes(entry.directoryAt, 12);
  const auto picture = reader.bytes(entry.offset, entry.size);
  std::vector<uint8_t> single(kHeaderSize + kEntrySize + picture.size(), 0);
  single[2] = uint8_t(reader.le16(2));  // the type
  single[4] = 1;                        // one picture
  std::copy(fields.begin(), fields.end(), single.begin() + kHeaderSize);
  const uint32_t offset = uint32_t(kHeaderSize + kEntrySize);
  for (size_t i = 0; i < 4; ++i) single[kHeaderSize + 12 + i] = uint8_t(offset >> (8 * i));
  std::copy(picture.begin(), picture.end(), single.begin() + kHeaderSize + kEntrySize);
  return single;
}

}  // namespace tavlin
