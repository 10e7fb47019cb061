#include "screen/palette_file.h"

#include <gtest/gtest.h>

#include <string>

#include "base/error.h"
#include "support/error_of.h"
#include "support/temp_folder.h"

namespace tavlin {
namespace {

constexpr ColorRef Rgb(int r, int g, int b) { return ColorRef::fromRgb(uint8_t(r), uint8_t(g), uint8_t(b)); }

// Sixteen distinct colours: index i is (i, 16 i, 255 - i).
std::string SixteenLines() {
  std::string text;
  char line[16];
  for (int i = 0; i < 16; ++i) {
    std::snprintf(line, sizeof line, "%02X%02x%02X\n", i, 16 * i, 255 - i);
    text += line;
  }
  return text;
}

TEST(PaletteFile, ColoursInIndexOrder) {
  const DisplayPalette p = ParsePaletteText(SixteenLines(), "my.pal");
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p.colours[size_t(i)], Rgb(i, 16 * i, 255 - i)) << i;
  EXPECT_EQ(p.name, "my.pal");
}

TEST(PaletteFile, CommentsBlankLinesAndLineEndings) {
  std::string text = "# measured on my TV\n\n";
  const std::string lines = SixteenLines();
  text += "  " + lines.substr(0, 7) + "   # black\r\n";
  text += lines.substr(7);
  text.pop_back();  // no newline after the last colour
  text += "\t\n# end\n";
  EXPECT_EQ(ParsePaletteText(text, "x").colours, ParsePaletteText(SixteenLines(), "x").colours);
}

TEST(PaletteFile, BadFilesNameTheLineAndTheReason) {
  const std::string good = SixteenLines();
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"", "Cannot use palette bad.pal: line 1: the file ends after 0 colours; a palette needs 16"},
      {good.substr(0, 7 * 15), "line 15: the file ends after 15 colours"},
      {good + "FFFFFF\n", "line 17: a 17th colour; a palette has 16"},
      {"000000\n00C0G0\n", "line 2: '00C0G0' is not a colour; write six hexadecimal digits RRGGBB"},
      {"# header\n0000C\n", "line 2: '0000C' is not a colour"},
      {"0x0000C0\n", "line 1: '0x0000C0' is not a colour"},
      {"00 00 C0\n", "line 1: '00 00 C0' is not a colour"},
      {std::string("00\0" "000\n", 6), "line 1: '00?000' is not a colour"},
      {"000000 blue\n", "line 1: '000000 blue' is not a colour"},
  };
  for (const Case& c : cases) {
    try {
      ParsePaletteText(c.text, "bad.pal");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const Error& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("bad.pal"), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
}

TEST(PaletteFile, ChoosesABuiltInByNameElseReadsTheFile) {
  test::TempFolder folder;
  const std::string path = folder.file("tv.pal");
  const std::string lines = SixteenLines();
  test::WriteBytes(path, std::vector<uint8_t>(lines.begin(), lines.end()));
  EXPECT_EQ(ChoosePalette("Fuse"), *FindBuiltInPalette("fuse"));
  EXPECT_EQ(ChoosePalette(path).colours[15], Rgb(15, 240, 240));
  const std::string typo = folder.file("fusee");
  EXPECT_EQ(test::ErrorOf([&] { ChoosePalette(typo); }),
            "Cannot use palette " + typo + ": it is neither a built-in palette nor a file");

  std::vector<uint8_t> huge(kPaletteFileMaxBytes + 1, '\n');
  test::WriteBytes(path, huge);
  try {
    ReadPaletteFile(path);
    ADD_FAILURE() << "a huge file was accepted";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find(path + ": it is larger than 64 KiB"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace tavlin
