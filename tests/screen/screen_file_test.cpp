#include "screen/screen_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/error.h"
#include "screen/hobeta.h"
#include "screen/layout.h"
#include "screen/multicolor_layout.h"
#include "screen/plus3dos.h"
#include "screen/screen_file_kind.h"
#include "screen/screen_decode.h"
#include "support/error_of.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

std::vector<uint8_t> Pattern(int size, int seed = 1) {
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  for (int i = 0; i < size; ++i) bytes[size_t(i)] = uint8_t((i * 131 + seed * 17 + i / 251) ^ (i >> 5));
  return bytes;
}

ScreenBytes List(const std::vector<uint8_t>& bytes) {
  ScreenBytes list;
  list = bytes;
  return list;
}

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A +3DOS header for a CODE file of `length` bytes at 16384, as +3 BASIC's SAVE writes it.
std::vector<uint8_t> Plus3DosHeaderFor(int32_t length) {
  std::vector<uint8_t> header(kPlus3DosHeaderSize, 0);
  const std::string signature = "PLUS3DOS\x1A";
  std::copy(signature.begin(), signature.end(), header.begin());
  header[9] = 1;  // issue 1, version 0
  const int32_t fileLength = length + kPlus3DosHeaderSize;
  for (int i = 0; i < 4; ++i) header[size_t(11 + i)] = uint8_t(fileLength >> (8 * i));
  header[15] = 3;  // CODE
  header[16] = uint8_t(length);
  header[17] = uint8_t(length >> 8);
  header[18] = 0x00;
  header[19] = 0x40;
  unsigned sum = 0;
  for (int i = 0; i < kPlus3DosHeaderSize - 1; ++i) sum += header[size_t(i)];
  header[kPlus3DosHeaderSize - 1] = uint8_t(sum);
  return header;
}

std::vector<uint8_t> HeaderFor(const std::string& name, int32_t length) {
  ScreenBytes header;
  BuildHobetaHeader(name, length, header);
  return header;
}

class ScreenFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
};

TEST_F(ScreenFileTest, HobetaSaveWritesHeaderThenListAndLoadsBack) {
  const std::string path = folder.file("PIC.$C");
  const ScreenBytes list = List(Pattern(kScreenSize));
  SaveScreenFile(path, list, true);
  const std::vector<uint8_t> file = ReadBytes(path);
  ASSERT_EQ(file.size(), 6929u);
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 17),
            (std::vector<uint8_t>{0x50, 0x49, 0x43, 0x20, 0x20, 0x20, 0x20, 0x20, 0x43, 0xFF, 0xB7, 0x00, 0x1B, 0x00,
                                  0x1B, 0x14, 0xAF}));
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 17, file.end()), list);

  const LoadedScreen loaded = LoadScreenFile(path, ScreenMode::Normal);
  EXPECT_TRUE(loaded.hobeta);
  EXPECT_EQ(loaded.bytes, list);
  EXPECT_FALSE(loaded.shortFile());
  EXPECT_EQ(loaded.preview, DecodeScreen(ScreenMode::Normal, list));
}

TEST_F(ScreenFileTest, RawSaveLoadSaveIsByteIdentical) {
  for (const ScreenModeInfo& mode : AllScreenModes()) {
    const std::string first = folder.file("a." + std::string(mode.name)), second = folder.file("b.scr");
    const std::vector<uint8_t> bytes = Pattern(mode.rawSize, mode.rawSize);
    SaveScreenFile(first, List(bytes), false);
    const LoadedScreen loaded = LoadScreenFile(first, mode.mode);
    EXPECT_FALSE(loaded.hobeta);
    EXPECT_EQ(loaded.bytesRead, mode.rawSize);
    SaveScreenFile(second, loaded.bytes, false);
    EXPECT_EQ(ReadBytes(first), bytes) << mode.name;
    EXPECT_EQ(ReadBytes(second), bytes) << mode.name;
  }
}

TEST_F(ScreenFileTest, TheCallersChoiceDecidesNotTheExtension) {
  const ScreenBytes list = List(Pattern(kThreeColorSize));
  SaveScreenFile(folder.file("x.rgb"), list, true);
  const std::vector<uint8_t> wrapped = ReadBytes(folder.file("x.rgb"));
  ASSERT_EQ(wrapped.size(), 18449u);
  EXPECT_EQ(wrapped[8], 'B');
  EXPECT_EQ(std::vector<uint8_t>(wrapped.begin() + 17, wrapped.end()), list);

  SaveScreenFile(folder.file("x.$c"), list, false);
  EXPECT_EQ(ReadBytes(folder.file("x.$c")), list);
}

TEST_F(ScreenFileTest, ThreeColorRawAndHobetaTwinsLoadAlike) {
  const ScreenBytes list = List(Pattern(kThreeColorSize, 5));
  SaveScreenFile(folder.file("twin.rgb"), list, false);
  SaveScreenFile(folder.file("twin.$c"), list, true);
  const LoadedScreen raw = LoadScreenFile(folder.file("twin.rgb"), ScreenMode::ThreeColor);
  const LoadedScreen hobeta = LoadScreenFile(folder.file("twin.$c"), ScreenMode::ThreeColor);
  EXPECT_FALSE(raw.hobeta);
  EXPECT_TRUE(hobeta.hobeta);
  EXPECT_EQ(raw.bytes, list);
  EXPECT_EQ(hobeta.bytes, list);
  EXPECT_EQ(hobeta.preview, raw.preview);
  EXPECT_EQ(raw.preview, DecodeScreen(ScreenMode::ThreeColor, list));
}

TEST_F(ScreenFileTest, TheModeComesFromTheCallerAndOnlyItsSizeIsRead) {
  const std::vector<uint8_t> giga = Pattern(kGigaScreenSize);
  WriteBytes(folder.file("two.gsc"), giga);
  const LoadedScreen loaded = LoadScreenFile(folder.file("two.gsc"), ScreenMode::MultiColor);
  EXPECT_EQ(loaded.bytes, std::vector<uint8_t>(giga.begin(), giga.begin() + kMultiColorSize));
  EXPECT_EQ(loaded.bytesRead, kMultiColorSize);
  EXPECT_FALSE(loaded.shortFile());

  WriteBytes(folder.file("two.img"), giga);
  EXPECT_EQ(LoadScreenFile(folder.file("two.img"), ScreenMode::GigaScreen).preview,
            DecodeScreen(ScreenMode::GigaScreen, List(giga)));

  const std::vector<uint8_t> screen = Pattern(kScreenSize);
  WriteBytes(folder.file("long.$c"), Concat(HeaderFor("long.$c", 9000), Concat(screen, Pattern(2000))));
  EXPECT_EQ(LoadScreenFile(folder.file("long.$c"), ScreenMode::Normal).bytes, screen);
}

// A Hobeta file saved under a raw name (the extension typed, the Hobeta filter
// chosen) loads back as it was saved, and the user is told why.
TEST_F(ScreenFileTest, HobetaUnderARawNameIsRecognisedByItsHeader) {
  for (const ScreenModeInfo& mode : AllScreenModes()) {
    const std::string path = folder.file("saved." + std::string(mode.name));
    const ScreenBytes list = List(Pattern(mode.rawSize, 9));
    SaveScreenFile(path, list, true);
    const LoadedScreen loaded = LoadScreenFile(path, mode.mode);
    EXPECT_TRUE(loaded.hobeta && loaded.hobetaByContent) << mode.name;
    EXPECT_EQ(loaded.bytes, list) << mode.name;
    EXPECT_EQ(loaded.bytesIgnored, 0) << mode.name;
    ASSERT_EQ(loaded.notes(path).size(), 1u) << mode.name;
    EXPECT_NE(loaded.notes(path)[0].find(path), std::string::npos);
    EXPECT_NE(loaded.notes(path)[0].find("Hobeta"), std::string::npos);
  }
}

// Only a header whose length, sectors and checksum agree, in front of exactly
// the mode's size, counts; anything else is raw as before, with the extra
// bytes named.
TEST_F(ScreenFileTest, OtherFilesUnderRawNamesStayRaw) {
  const std::vector<uint8_t> screen = Pattern(kScreenSize, 4);
  const std::vector<uint8_t> good = HeaderFor("pic.$c", kScreenSize);
  std::vector<uint8_t> badChecksum = good, badSectors = good, badLength = HeaderFor("pic.$c", kScreenSize - 1);
  badChecksum[15] ^= 1;
  badSectors[14] = 28;  // with the checksum made to match
  uint32_t sum = 0;
  for (int i = 0; i < 15; ++i) sum += badSectors[size_t(i)];
  badSectors[15] = uint8_t((sum * 257 + 105) & 0xFF);
  badSectors[16] = uint8_t(((sum * 257 + 105) % 65536) >> 8);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int64_t ignored;
  };
  const Case cases[] = {
      {"checksum", Concat(badChecksum, screen), 17},
      {"sectors", Concat(badSectors, screen), 17},
      {"length", Concat(badLength, screen), 17},
      {"one byte more", Concat(Concat(good, screen), {0}), 18},
      {"plain screen and one byte", Concat(screen, {7}), 1},
  };
  for (const Case& c : cases) {
    WriteBytes(folder.file("x.scr"), c.bytes);
    const LoadedScreen loaded = LoadScreenFile(folder.file("x.scr"), ScreenMode::Normal);
    EXPECT_FALSE(loaded.hobeta) << c.what;
    EXPECT_EQ(loaded.bytes, std::vector<uint8_t>(c.bytes.begin(), c.bytes.begin() + kScreenSize)) << c.what;
    EXPECT_EQ(loaded.bytesIgnored, c.ignored) << c.what;
    const std::vector<std::string> notes = loaded.notes("x.scr");
    // A file of the Hobeta size fits that layout; any other size gets the sizes listed.
    const bool fits = c.bytes.size() == size_t(kScreenSize + kHobetaHeaderSize);
    ASSERT_EQ(notes.size(), fits ? 1u : 2u) << c.what;
    EXPECT_EQ(notes[0], "x.scr is longer than this mode needs: its last " + std::to_string(c.ignored) +
                            (c.ignored == 1 ? " byte was ignored." : " bytes were ignored."));
    if (!fits) {
      EXPECT_EQ(notes[1], "x.scr is " + std::to_string(c.bytes.size()) +
                              " bytes, which fits no layout of this mode: expected 6912 bytes raw, 6929 with a "
                              "Hobeta header or 7040 with a +3DOS header.");
    }
  }
  // A Hobeta name with more after the screen says so too; a complete file says nothing.
  WriteBytes(folder.file("long.$c"), Concat(Concat(good, screen), Pattern(100)));
  EXPECT_EQ(LoadScreenFile(folder.file("long.$c"), ScreenMode::Normal).bytesIgnored, 100);
  WriteBytes(folder.file("exact.scr"), screen);
  EXPECT_TRUE(LoadScreenFile(folder.file("exact.scr"), ScreenMode::Normal).notes("exact.scr").empty());
}

TEST_F(ScreenFileTest, ReadingStopsAtTheModesSize) {
  const std::vector<uint8_t> bytes = Pattern(kDoubleMultiColorSize + 5000);
  WriteBytes(folder.file("long.mcx"), bytes);
  const LoadedScreen loaded = LoadScreenFile(folder.file("long.mcx"), ScreenMode::DoubleMultiColor);
  EXPECT_EQ(loaded.bytesRead, kDoubleMultiColorSize);
  EXPECT_EQ(loaded.bytes, std::vector<uint8_t>(bytes.begin(), bytes.begin() + kDoubleMultiColorSize));
}

TEST_F(ScreenFileTest, HobetaHeaderIsSkippedUnexamined) {
  const std::vector<uint8_t> screen = Pattern(kScreenSize, 3);
  std::vector<uint8_t> header = HeaderFor("other.$x", 1);
  header[15] ^= 0xFF;  // wrong checksum, length and type
  WriteBytes(folder.file("bad.$C"), Concat(header, screen));
  const LoadedScreen loaded = LoadScreenFile(folder.file("bad.$C"), ScreenMode::Normal);
  EXPECT_EQ(loaded.bytes, screen);
  EXPECT_FALSE(loaded.shortFile());
}

TEST_F(ScreenFileTest, ShortFileLoadsWhatItHasWithZerosAfter) {
  const std::string path = folder.file("short.scr");
  WriteBytes(folder.file("full.scr"), std::vector<uint8_t>(kScreenSize, 0xFF));
  ASSERT_EQ(ByteAt(LoadScreenFile(folder.file("full.scr"), ScreenMode::Normal).bytes, kScreenSize - 1), 0xFF);

  const std::vector<uint8_t> part = Pattern(100);
  WriteBytes(path, part);
  const LoadedScreen loaded = LoadScreenFile(path, ScreenMode::Normal);
  std::vector<uint8_t> expected = part;
  expected.resize(kScreenSize, 0);
  EXPECT_EQ(loaded.bytes, expected);
  EXPECT_EQ(loaded.bytesRead, 100);
  EXPECT_EQ(loaded.bytesNeeded, kScreenSize);
  EXPECT_TRUE(loaded.shortFile());
  EXPECT_EQ(loaded.preview, DecodeScreen(ScreenMode::Normal, List(expected)));
  const std::string message = loaded.shortMessage(path);
  EXPECT_NE(message.find(path), std::string::npos) << message;
  EXPECT_NE(message.find("100"), std::string::npos) << message;
  EXPECT_NE(message.find("6912"), std::string::npos) << message;
  EXPECT_EQ(LoadScreenFile(folder.file("full.scr"), ScreenMode::Normal).shortMessage("full.scr"), "");
}

TEST_F(ScreenFileTest, ShortThreeColorFileKeepsTheBytesReadAndCompletedPlanes) {
  const std::vector<uint8_t> bytes = Concat(std::vector<uint8_t>(kBitmapSize, 0xFF), std::vector<uint8_t>(10, 0xFF));
  WriteBytes(folder.file("part.$c"), Concat(HeaderFor("part.$c", kThreeColorSize), bytes));
  const LoadedScreen loaded = LoadScreenFile(folder.file("part.$c"), ScreenMode::ThreeColor);
  EXPECT_EQ(loaded.bytes, bytes);
  EXPECT_EQ(loaded.bytesRead, kBitmapSize + 10);
  EXPECT_EQ(loaded.bytesNeeded, kThreeColorSize);
  EXPECT_EQ(loaded.preview.pixel(17, 100), ColorRef::fromRgb(255, 0, 0));
  EXPECT_NE(loaded.shortMessage("part.$c").find("6154"), std::string::npos);
}

TEST_F(ScreenFileTest, HeaderOnlyOrEmptyFilesLoadNothing) {
  WriteBytes(folder.file("empty.$c"), HeaderFor("empty.$c", 0));
  WriteBytes(folder.file("cut.$c"), std::vector<uint8_t>(9, 0x41));
  WriteBytes(folder.file("empty.rgb"), {});
  for (const char* name : {"empty.$c", "cut.$c", "empty.rgb"}) {
    const LoadedScreen loaded = LoadScreenFile(folder.file(name), ScreenMode::ThreeColor);
    EXPECT_EQ(int(loaded.bytes.size()), 0) << name;
    EXPECT_EQ(loaded.bytesRead, 0) << name;
    EXPECT_TRUE(loaded.shortFile()) << name;
  }
  EXPECT_EQ(LoadScreenFile(folder.file("cut.$c"), ScreenMode::GigaScreen).bytes,
            std::vector<uint8_t>(kGigaScreenSize, 0));
}

TEST_F(ScreenFileTest, LoadFailuresNameTheFile) {
  const std::string missing = folder.file("missing.scr");
  const std::string message = ErrorOf([&] { LoadScreenFile(missing, ScreenMode::Normal); });
  EXPECT_NE(message.find(missing), std::string::npos) << message;
  EXPECT_NE(message.find("No such file"), std::string::npos) << message;

  const std::string dir = folder.file("folder.scr");
  std::filesystem::create_directory(dir);
  const std::string unreadable = ErrorOf([&] { LoadScreenFile(dir, ScreenMode::Normal); });
  EXPECT_NE(unreadable.find(dir), std::string::npos) << unreadable;
}

TEST_F(ScreenFileTest, SaveIntoAMissingOrImpossibleFolderNamesTheFile) {
  WriteBytes(folder.file("plain"), {1});
  for (const std::string& path : {folder.file("plain/x.scr"), folder.file("none/x.scr")}) {
    const std::string message = ErrorOf([&] { SaveScreenFile(path, List(Pattern(kScreenSize)), false); });
    EXPECT_NE(message.find("Cannot save " + path + ": "), std::string::npos) << message;
    EXPECT_GT(message.size(), ("Cannot save " + path + ": ").size()) << "no reason given";
  }
}

// Writing past the file size limit fails for root too, so the save fails midway.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  sighandler_t previous_;
};

TEST_F(ScreenFileTest, FailedSaveLeavesTheExistingFileAsItWas) {
  const std::string path = folder.file("keep.scr");
  const std::vector<uint8_t> old = Pattern(3000, 9);
  WriteBytes(path, old);
  std::string message;
  {
    const FileSizeLimit limit(1024);
    message = ErrorOf([&] { SaveScreenFile(path, List(Pattern(kScreenSize)), true); });
  }
  EXPECT_NE(message.find("Cannot save " + path), std::string::npos) << message;
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "a temporary file was left";
}

TEST_F(ScreenFileTest, SaveKeepsPermissionsAndLinks) {
  const std::string real = folder.file("real.scr"), link = folder.file("link.scr");
  WriteBytes(real, {1, 2, 3});
  ASSERT_EQ(chmod(real.c_str(), 0640), 0);
  std::filesystem::create_symlink(real, link);
  const ScreenBytes list = List(Pattern(kScreenSize));
  SaveScreenFile(link, list, false);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), list);
  struct stat st {};
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(LoadScreenBytes, HeaderFlagSkipsSeventeenBytes) {
  const std::vector<uint8_t> bytes = Pattern(kHobetaHeaderSize + 40);
  const LoadedScreen hobeta = LoadScreenBytes(bytes.data(), bytes.size(), ScreenMode::ThreeColor, true);
  const LoadedScreen raw = LoadScreenBytes(bytes.data(), bytes.size(), ScreenMode::ThreeColor, false);
  EXPECT_EQ(hobeta.bytes, std::vector<uint8_t>(bytes.begin() + kHobetaHeaderSize, bytes.end()));
  EXPECT_EQ(raw.bytes, bytes);
  EXPECT_EQ(LoadScreenBytes(nullptr, 0, ScreenMode::Normal, true).bytes, std::vector<uint8_t>(kScreenSize, 0));
}

TEST_F(ScreenFileTest, Plus3DosHeaderIsSkippedWithANote) {
  for (const ScreenModeInfo& mode : AllScreenModes()) {
    const std::vector<uint8_t> screen = Pattern(mode.rawSize, 6);
    WriteBytes(folder.file("disk.scr"), Concat(Plus3DosHeaderFor(mode.rawSize), screen));
    const LoadedScreen loaded = LoadScreenFile(folder.file("disk.scr"), mode.mode);
    EXPECT_TRUE(loaded.plus3dos) << mode.name;
    EXPECT_EQ(loaded.bytes, screen) << mode.name;
    EXPECT_EQ(loaded.preview, DecodeScreen(mode.mode, List(screen))) << mode.name;
    EXPECT_EQ(loaded.notes("disk.scr"), std::vector<std::string>{"disk.scr starts with a +3DOS header, which was skipped."})
        << mode.name;
  }
  // A damaged header is screen bytes like any others; a Hobeta name never has one.
  std::vector<uint8_t> bad = Plus3DosHeaderFor(kScreenSize);
  bad[127] ^= 1;
  const std::vector<uint8_t> screen = Pattern(kScreenSize, 2);
  WriteBytes(folder.file("bad.scr"), Concat(bad, screen));
  const LoadedScreen damaged = LoadScreenFile(folder.file("bad.scr"), ScreenMode::Normal);
  EXPECT_FALSE(damaged.plus3dos);
  EXPECT_EQ(damaged.bytesIgnored, kPlus3DosHeaderSize);
  EXPECT_TRUE(std::equal(bad.begin(), bad.end(), damaged.bytes.begin()));
  WriteBytes(folder.file("disk.$c"), Concat(Concat(HeaderFor("disk.$c", kScreenSize), Plus3DosHeaderFor(kScreenSize)), screen));
  EXPECT_FALSE(LoadScreenFile(folder.file("disk.$c"), ScreenMode::Normal).plus3dos);
}

TEST_F(ScreenFileTest, MltFileLoadsAsTheMcFileOfTheSameScreen) {
  const std::vector<uint8_t> mc = Pattern(kMultiColorSize, 9);
  // A .mlt file: the bitmap in the screen's line order, the attributes as in .mc.
  std::vector<uint8_t> mlt(mc.size());
  for (int y = 0; y < kScreenHeight; ++y)
    for (int c = 0; c < kByteColumns; ++c) {
      mlt[size_t(ScreenOffset(y, c))] = mc[size_t(PlainOffset(y, c))];
      mlt[size_t(kBitmapSize + PlainOffset(y, c))] = mc[size_t(kBitmapSize + PlainOffset(y, c))];
    }
  WriteBytes(folder.file("shot.MLT"), mlt);
  const LoadedScreen loaded = LoadScreenFile(folder.file("shot.MLT"), ScreenMode::MultiColor);
  EXPECT_EQ(loaded.bytes, mc);
  EXPECT_EQ(loaded.preview, DecodeScreen(ScreenMode::MultiColor, List(mc)));
  EXPECT_TRUE(loaded.notes("shot.MLT").empty());
  EXPECT_EQ(ScreenFileMode(folder.file("shot.MLT")), ScreenMode::MultiColor);

  // Short: what is there lands in place, the rest reads as zero.
  WriteBytes(folder.file("half.mlt"), std::vector<uint8_t>(mlt.begin(), mlt.begin() + kBitmapSize));
  const LoadedScreen half = LoadScreenFile(folder.file("half.mlt"), ScreenMode::MultiColor);
  EXPECT_EQ(half.bytesRead, kBitmapSize);
  EXPECT_TRUE(std::equal(mc.begin(), mc.begin() + kBitmapSize, half.bytes.begin()));
  EXPECT_EQ(half.bytes[kBitmapSize], 0);
  EXPECT_EQ(half.notes("half.mlt").back(),
            "half.mlt is 6144 bytes, which fits no layout of this mode: expected 12288 bytes.");

  const std::string message = ErrorOf([&] { LoadScreenFile(folder.file("shot.MLT"), ScreenMode::Normal); });
  EXPECT_NE(message.find("shot.MLT"), std::string::npos) << message;
  EXPECT_NE(message.find("a .mlt file holds a MultiColor screen"), std::string::npos) << message;
}

TEST_F(ScreenFileTest, SizesThatFitNoLayoutAreListed) {
  struct Case {
    const char* name;
    ScreenMode mode;
    int size;
    const char* expected;  // empty: the size fits
  };
  const Case cases[] = {
      {"a.scr", ScreenMode::Normal, 7000, "6912 bytes raw, 6929 with a Hobeta header or 7040 with a +3DOS header"},
      {"a.scr", ScreenMode::Normal, 6912, ""},
      {"a.scr", ScreenMode::Normal, 7040, ""},
      {"a.$c", ScreenMode::GigaScreen, 13824, "13841 bytes with a Hobeta header"},
      {"a.$c", ScreenMode::GigaScreen, 13841, ""},
      {"a.rgb", ScreenMode::ThreeColor, 6144, "18432 bytes raw, 18449 with a Hobeta header or 18560 with a +3DOS header"},
  };
  for (const Case& c : cases) {
    WriteBytes(folder.file(c.name), Pattern(c.size));
    const LoadedScreen loaded = LoadScreenFile(folder.file(c.name), c.mode);
    EXPECT_EQ(loaded.expectedSizes, c.expected) << c.name << " " << c.size;
  }
}

}  // namespace
}  // namespace tavlin::test
