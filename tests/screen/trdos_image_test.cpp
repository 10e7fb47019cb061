// TR-DOS disk images: every image written is read back by a reader of the
// tests' own, from the layout TR-DOS leaves on a disk (catalogue entries in
// track 0, the information sector at 0x800, files from track 1 on; .scl's
// list and checksum); full disks, names already there and hostile images.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "screen/disk_screen.h"
#include "screen/trdos_image.h"
#include "support/error_of.h"
#include "support/noise_bytes.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

struct SeenFile {
  std::string name;  // 8 bytes, blanks kept
  char type;
  int start, length, sectors;
  bool deleted;
  std::vector<uint8_t> data;  // its whole sectors
};

struct SeenDisk {
  std::vector<SeenFile> files;
  int freeSectors = 0, firstFree = 0, deleted = 0;  // .trd: firstFree as track * 16 + sector
};

std::vector<uint8_t> Noise(int size, uint32_t seed) { return NoiseBytes(size, seed); }

int Word(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8; }

SeenFile Entry(const std::vector<uint8_t>& b, size_t at) {
  return {std::string(b.begin() + long(at), b.begin() + long(at) + 8), char(b[at + 8]), Word(b, at + 9),
          Word(b, at + 11), b[at + 13], b[at] == 1, {}};
}

SeenDisk SeeTrd(const std::vector<uint8_t>& b) {
  EXPECT_EQ(b.size(), 655360u);
  EXPECT_EQ(b[0x8e7], 0x10);
  EXPECT_EQ(b[0x8e3], 0x16);
  SeenDisk disk;
  disk.freeSectors = Word(b, 0x8e5);
  disk.firstFree = b[0x8e2] * 16 + b[0x8e1];
  disk.deleted = b[0x8f4];
  for (int i = 0; i < b[0x8e4]; ++i) {
    SeenFile f = Entry(b, size_t(16 * i));
    const size_t at = size_t(b[16 * i + 15] * 16 + b[16 * i + 14]) * 256;
    f.data.assign(b.begin() + long(at), b.begin() + long(at) + f.sectors * 256);
    disk.files.push_back(f);
  }
  EXPECT_EQ(b[16 * b[0x8e4]], 0) << "the catalogue ends after its files";
  return disk;
}

SeenDisk SeeScl(const std::vector<uint8_t>& b) {
  EXPECT_EQ(std::string(b.begin(), b.begin() + 8), "SINCLAIR");
  SeenDisk disk;
  size_t data = 9 + 14 * size_t(b[8]);
  for (int i = 0; i < b[8]; ++i) {
    SeenFile f = Entry(b, size_t(9 + 14 * i));
    f.deleted = false;
    f.data.assign(b.begin() + long(data), b.begin() + long(data) + f.sectors * 256);
    data += size_t(f.sectors) * 256;
    disk.files.push_back(f);
  }
  EXPECT_EQ(data + 4, b.size());
  const uint32_t sum = std::accumulate(b.begin(), b.begin() + long(data), uint32_t(0));
  EXPECT_EQ(sum, uint32_t(Word(b, data) | Word(b, data + 2) << 16));
  return disk;
}

DiskImage Read(const std::vector<uint8_t>& bytes, DiskFormat format) { return ReadDiskImage(bytes, format, "d"); }

DiskFile Named(const std::string& name, char type = 'C') {
  DiskFile f;
  f.name = name;
  f.type = type;
  f.start = 16384;
  return f;
}

std::vector<uint8_t> Padded(std::vector<uint8_t> data) {
  data.resize((data.size() + 255) / 256 * 256, 0);
  return data;
}

TEST(TrdosImage, FilesAddedToATrdLieOneAfterAnotherAsTrdosSavesThem) {
  const std::vector<uint8_t> screen = Noise(6912, 1), other = Noise(13824, 2);
  std::vector<uint8_t> disk = BlankDiskImage(DiskFormat::Trd, "MYDISK");
  disk = AddDiskFile(Read(disk, DiskFormat::Trd), Named("pic"), screen, false, "d");
  disk = AddDiskFile(Read(disk, DiskFormat::Trd), Named("giga", 'C'), other, false, "d");
  const SeenDisk seen = SeeTrd(disk);
  ASSERT_EQ(seen.files.size(), 2u);
  EXPECT_EQ(seen.files[0].name, "pic     ");
  EXPECT_EQ(seen.files[0].type, 'C');
  EXPECT_EQ(seen.files[0].start, 16384);
  EXPECT_EQ(seen.files[0].length, 6912);
  EXPECT_EQ(seen.files[0].sectors, 27);
  EXPECT_EQ(seen.files[0].data, Padded(screen));
  EXPECT_EQ(disk[14], 0);
  EXPECT_EQ(disk[15], 1) << "the first file starts on track 1";
  EXPECT_EQ(disk[16 + 15] * 16 + disk[16 + 14], 16 + 27) << "the second right after it";
  EXPECT_EQ(seen.files[1].data, Padded(other));
  EXPECT_EQ(seen.firstFree, 16 + 27 + 54);
  EXPECT_EQ(seen.freeSectors, 2544 - 27 - 54);
  EXPECT_EQ(std::string(disk.begin() + 0x8f5, disk.begin() + 0x8fd), "MYDISK  ");

  const DiskImage image = Read(disk, DiskFormat::Trd);
  EXPECT_EQ(image.label, "MYDISK");
  EXPECT_EQ(image.freeSectors, 2544 - 81);
  ASSERT_NE(FindDiskFile(image, "giga", 'C'), nullptr);
  EXPECT_EQ(DiskFileData(image, *FindDiskFile(image, "giga", 'C')), other);
  EXPECT_EQ(FindDiskFile(image, "giga", 'B'), nullptr) << "the type is part of the name";
}

TEST(TrdosImage, ASclIsRewrittenWithTheFileAddedAndItsChecksum) {
  std::vector<uint8_t> disk = BlankDiskImage(DiskFormat::Scl, "");
  EXPECT_EQ(SeeScl(disk).files.size(), 0u);
  const std::vector<uint8_t> a = Noise(12288, 3), b = Noise(100, 4);
  disk = AddDiskFile(Read(disk, DiskFormat::Scl), Named("mc"), a, false, "d");
  disk = AddDiskFile(Read(disk, DiskFormat::Scl), Named("small", 'D'), b, false, "d");
  const SeenDisk seen = SeeScl(disk);
  ASSERT_EQ(seen.files.size(), 2u);
  EXPECT_EQ(seen.files[0].data, Padded(a));
  EXPECT_EQ(seen.files[1].type, 'D');
  EXPECT_EQ(seen.files[1].length, 100);
  EXPECT_EQ(seen.files[1].data, Padded(b));
  const DiskImage image = Read(disk, DiskFormat::Scl);
  EXPECT_EQ(DiskFileData(image, image.files[1]), b);
  EXPECT_EQ(image.freeSectors, 2544 - 48 - 1);
}

TEST(TrdosImage, ANameAlreadyThereIsReplacedOnlyWhenAskedAsTrdosErasesIt) {
  const std::vector<uint8_t> first = Noise(6912, 5), second = Noise(6912, 6), third = Noise(300, 7);
  std::vector<uint8_t> trd = BlankDiskImage(DiskFormat::Trd, "");
  trd = AddDiskFile(Read(trd, DiskFormat::Trd), Named("a"), first, false, "d.trd");
  trd = AddDiskFile(Read(trd, DiskFormat::Trd), Named("b"), second, false, "d.trd");
  const std::string refused = ErrorOf([&] { AddDiskFile(Read(trd, DiskFormat::Trd), Named("a"), third, false, "d.trd"); });
  EXPECT_NE(refused.find("d.trd"), std::string::npos) << refused;
  EXPECT_NE(refused.find("--replace"), std::string::npos) << refused;

  // Not the last file: its entry is marked deleted and its sectors stay taken.
  const std::vector<uint8_t> middle = AddDiskFile(Read(trd, DiskFormat::Trd), Named("a"), third, true, "d.trd");
  SeenDisk seen = SeeTrd(middle);
  ASSERT_EQ(seen.files.size(), 3u);
  EXPECT_TRUE(seen.files[0].deleted);
  EXPECT_EQ(seen.deleted, 1);
  EXPECT_EQ(seen.files[2].data, Padded(third));
  EXPECT_EQ(seen.freeSectors, 2544 - 27 - 27 - 2);
  EXPECT_EQ(DiskFileData(Read(middle, DiskFormat::Trd), *FindDiskFile(Read(middle, DiskFormat::Trd), "a", 'C')), third);

  // The last file: its sectors are free again and the new one takes them.
  seen = SeeTrd(AddDiskFile(Read(trd, DiskFormat::Trd), Named("b"), third, true, "d.trd"));
  ASSERT_EQ(seen.files.size(), 2u);
  EXPECT_EQ(seen.files[1].data, Padded(third));
  EXPECT_EQ(seen.firstFree, 16 + 27 + 2);
  EXPECT_EQ(seen.freeSectors, 2544 - 27 - 2);

  std::vector<uint8_t> scl = BlankDiskImage(DiskFormat::Scl, "");
  scl = AddDiskFile(Read(scl, DiskFormat::Scl), Named("a"), first, false, "d.scl");
  scl = AddDiskFile(Read(scl, DiskFormat::Scl), Named("b"), second, false, "d.scl");
  EXPECT_NE(ErrorOf([&] { AddDiskFile(Read(scl, DiskFormat::Scl), Named("a"), third, false, "d.scl"); }), "");
  const SeenDisk replaced = SeeScl(AddDiskFile(Read(scl, DiskFormat::Scl), Named("a"), third, true, "d.scl"));
  ASSERT_EQ(replaced.files.size(), 2u);
  EXPECT_EQ(replaced.files[0].data, Padded(third)) << "in its place";
  EXPECT_EQ(replaced.files[1].data, Padded(second));
}

TEST(TrdosImage, AFullDiskOrCatalogueIsRefused) {
  // 2544 free sectors: 47 files of 54 sectors leave 6.
  const std::vector<uint8_t> big(13824, 1);
  for (const DiskFormat format : {DiskFormat::Trd, DiskFormat::Scl}) {
    std::vector<uint8_t> disk = BlankDiskImage(format, "");
    for (int i = 0; i < 47; ++i) disk = AddDiskFile(Read(disk, format), Named("f" + std::to_string(i)), big, false, "d");
    const std::string full = ErrorOf([&] { AddDiskFile(Read(disk, format), Named("more"), big, false, "d"); });
    EXPECT_NE(full.find("needs 54 sectors"), std::string::npos) << full;
    EXPECT_NE(full.find("6 free"), std::string::npos) << full;
    EXPECT_EQ(ErrorOf([&] { AddDiskFile(Read(disk, format), Named("fits"), std::vector<uint8_t>(1536), false, "d"); }), "");

    std::vector<uint8_t> many = BlankDiskImage(format, "");
    for (int i = 0; i < 128; ++i) many = AddDiskFile(Read(many, format), Named("n" + std::to_string(i)), {1}, false, "d");
    const std::string crowded = ErrorOf([&] { AddDiskFile(Read(many, format), Named("x"), {1}, false, "d"); });
    EXPECT_NE(crowded.find("128 files"), std::string::npos) << crowded;
  }
}

TEST(TrdosImage, HostileImagesAreRefusedWithWhatIsWrong) {
  std::vector<uint8_t> good = BlankDiskImage(DiskFormat::Trd, "");
  good = AddDiskFile(Read(good, DiskFormat::Trd), Named("pic"), Noise(6912, 8), false, "d");
  struct Case {
    const char* what;
    size_t at;
    uint8_t value;
    const char* message;
  };
  const Case cases[] = {
      {"more files than the catalogue has", 0x8e4, 2, "catalogue ends after 1"},
      {"more than 128 files", 0x8e4, 200, "more than 128"},
      {"a sector past the track", 14, 16, "outside the disk"},
      {"a track past the disk", 15, 170, "outside the disk"},
      {"a length past its sectors", 13, 2, "has only 2 sectors"},
      {"no TR-DOS mark", 0x8e7, 0, "mark"},
      {"an unknown disk type", 0x8e3, 0x42, "disk type"},
      {"a first free sector past the track", 0x8e1, 20, "first free sector"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    bad[c.at] = c.value;
    const std::string message = ErrorOf([&] { ReadDiskImage(bad, DiskFormat::Trd, "bad.trd"); });
    EXPECT_NE(message.find("bad.trd"), std::string::npos) << c.what << ": " << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
  }
  std::vector<uint8_t> cut(good.begin(), good.begin() + 16 * 256 + 1000);
  EXPECT_NE(ErrorOf([&] { ReadDiskImage(cut, DiskFormat::Trd, "cut.trd"); }).find("past the end"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { ReadDiskImage({1, 2, 3}, DiskFormat::Trd, "s.trd"); }).find("too short"), std::string::npos);

  std::vector<uint8_t> scl = BlankDiskImage(DiskFormat::Scl, "");
  scl = AddDiskFile(Read(scl, DiskFormat::Scl), Named("pic"), Noise(6912, 9), false, "d");
  const std::vector<std::pair<std::vector<uint8_t>, const char*>> badScl = {
      {std::vector<uint8_t>(scl.begin(), scl.end() - 300), "past the end"},
      {[&] { auto b = scl; b[8] = 9; return b; }(), "past the end"},
      {[&] { auto b = scl; b[9 + 13] = 1; return b; }(), "has only 1 sectors"},
      {[&] { auto b = scl; b[100] ^= 1; return b; }(), "checksum"},
      {[&] { auto b = scl; b.insert(b.end() - 4, 5, 0); return b; }(), "follow its files"},
      {[&] { auto b = scl; b[0] = 'X'; return b; }(), "SINCLAIR"},
  };
  for (const auto& [bytes, message] : badScl) {
    const std::string error = ErrorOf([&] { ReadDiskImage(bytes, DiskFormat::Scl, "bad.scl"); });
    EXPECT_NE(error.find("bad.scl"), std::string::npos) << error;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

TEST(DiskScreen, NamesOnAnImageAreSplitFromTheImagesPath) {
  const auto named = SplitDiskFilePath("games/Disk.TRD:pic.C");
  ASSERT_TRUE(named);
  EXPECT_EQ(named->image, "games/Disk.TRD");
  EXPECT_EQ(named->name, "pic");
  EXPECT_EQ(named->type, 'C');
  const auto plain = SplitDiskFilePath("d.scl:title");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->name, "title");
  EXPECT_EQ(plain->type, 'C');
  EXPECT_EQ(SplitDiskFilePath("a.trd")->name, "");
  EXPECT_FALSE(SplitDiskFilePath("a.scr"));
  EXPECT_FALSE(SplitDiskFilePath("c:pic.scr"));
}

TEST(DiskScreen, TheScreenOnADiskIsFoundByNameOrAsItsOnlyScreen) {
  TempFolder folder;
  const std::string path = folder.file("d.trd");
  const std::vector<uint8_t> screen = Noise(6912, 10);
  DiskFilePath at{path, "", 'C'};
  WriteBytes(path, DiskImageWithFile(at, ScreenDiskEntry(at, "/x/My Picture.scr"), screen, false));
  WriteBytes(path, DiskImageWithFile(at, ScreenDiskEntry({path, "boot", 'B'}, ""), Noise(500, 1), false));
  const DiskImage image = ReadDiskImageFile(path);
  const DiskFile& only = DiskScreenFile(image, at);
  EXPECT_EQ(only.name, "My Pictu");
  EXPECT_EQ(DiskScreenMode(only, "x"), ScreenMode::Normal);
  EXPECT_EQ(LoadDiskScreen(image, only, ScreenMode::Normal).bytes, screen);
  const std::string missing = ErrorOf([&] { DiskScreenFile(image, {path, "nothing", 'C'}); });
  EXPECT_NE(missing.find("My Pictu.C (6912 bytes), boot.B (500 bytes)"), std::string::npos) << missing;
}

}  // namespace
}  // namespace tavlin::test
