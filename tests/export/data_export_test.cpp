// Assembler and C data and split parts, read back the way a build uses them:
// assembled by pasmo and GNU z80asm, compiled by the C and C++ compilers, concatenated.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "export/data_source.h"
#include "export_test_util.h"
#include "screen/layout.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

struct ModeParts {
  ScreenMode mode;
  std::vector<std::string> parts;  // in file order
};

const std::vector<ModeParts> kModeParts = {
    {ScreenMode::Normal, {"bitmap", "attrs"}},
    {ScreenMode::MultiColor, {"bitmap", "attrs"}},
    {ScreenMode::GigaScreen, {"bitmap", "attrs", "2_bitmap", "2_attrs"}},
    {ScreenMode::DoubleMultiColor, {"bitmap", "attrs", "2_bitmap", "2_attrs"}},
    {ScreenMode::ThreeColor, {"red", "green", "blue"}},
    {ScreenMode::TimexHires, {"even", "odd", "port"}},
    {ScreenMode::MultiColor4, {"bitmap", "attrs"}},
    {ScreenMode::MultiColor2, {"bitmap", "attrs"}},
};

// The size of a part as the raw file holds it.
long PartSize(ScreenMode mode, const std::string& part) {
  if (part == "port") return 1;
  if (!part.ends_with("attrs")) return kBitmapSize;
  if (mode == ScreenMode::Normal || mode == ScreenMode::GigaScreen) return kAttributeSize;
  if (mode == ScreenMode::MultiColor4 || mode == ScreenMode::MultiColor2) return ModeInfo(mode).rawSize - kBitmapSize;
  return kBitmapSize;
}

std::string Upper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadText(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

// Runs a shell command in `folder`; its standard error goes to `folder`/log.
int RunIn(const TempFolder& folder, const std::string& command) {
  const int status = std::system(("cd " + ShellQuoted(folder.path().string()) + " && " + command + " 2>log").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The labels of pasmo's symbol file ("NAME EQU 01800H") and their values.
std::map<std::string, long> Symbols(const std::string& text) {
  std::map<std::string, long> symbols;
  std::istringstream lines(text);
  std::string name, equ, value;
  while (lines >> name >> equ >> value)
    if (equ == "EQU") symbols[name] = std::strtol(value.c_str(), nullptr, 16);
  return symbols;
}

// A program that writes every array of `header` in file order to standard output,
// after checking each array's size against its define.
std::string WriterProgram(const std::string& header, const std::string& label, const std::vector<std::string>& parts) {
  std::string text = "#include <stdio.h>\n#include \"" + header + "\"\nint main(void) {\n";
  for (const std::string& part : parts) {
    const std::string array = label + "_" + part;
    text += "  if (sizeof " + array + " != " + Upper(array) + "_SIZE) return 2;\n";
    text += "  fwrite(" + array + ", 1, sizeof " + array + ", stdout);\n";
  }
  return text + "  return 0;\n}\n";
}

class DataSource : public testing::TestWithParam<ModeParts> {
 protected:
  TempFolder folder;
};

TEST_P(DataSource, AssemblesWithPasmoAndZ80asmToTheRawFileWithALabelAtEachPart) {
  const auto& [mode, parts] = GetParam();
  const ScreenBytes raw = NoiseScreen(mode);
  // The label comes from the file name, made into an identifier.
  const std::vector<uint8_t> source = ExportBytes(mode, raw, ExportKind::Assembler, "/out/My Pic.v2.asm");
  WriteBytes(folder.file("pic.asm"), source);
  ASSERT_EQ(RunIn(folder, ShellQuoted(TAVLIN_PASMO) + " pic.asm pic.bin pic.symbols"), 0) << ReadText(folder.file("log"));
  EXPECT_EQ(ReadBytes(folder.file("pic.bin")), raw);

  std::map<std::string, long> expected;
  long at = 0;
  for (const std::string& part : parts) {
    expected["My_Pic_v2_" + part] = at;
    at += PartSize(mode, part);
  }
  EXPECT_EQ(Symbols(ReadText(folder.file("pic.symbols"))), expected);
  EXPECT_EQ(std::string(source.begin(), source.begin() + 2), "; ");

  // A second assembler's dialect reads the same source to the same bytes.
  ASSERT_EQ(RunIn(folder, ShellQuoted(TAVLIN_Z80ASM) + " -o gnu.bin pic.asm"), 0) << ReadText(folder.file("log"));
  EXPECT_EQ(ReadBytes(folder.file("gnu.bin")), raw);
}

TEST_P(DataSource, CompilesAsC89AndCxxWithoutWarningsToTheRawFile) {
  const auto& [mode, parts] = GetParam();
  const ScreenBytes raw = NoiseScreen(mode, 7);
  ExportOptions options;
  options.label = "title";
  WriteBytes(folder.file("title.h"), ExportBytes(mode, raw, ExportKind::CHeader, "ignored.h", options));
  // Included twice: the guard keeps the second from redefining anything.
  WriteText(folder.file("writer.c"), "#include \"title.h\"\n" + WriterProgram("title.h", "title", parts));
  const std::string warnings = " -pedantic -Wall -Wextra -Werror ";
  ASSERT_EQ(RunIn(folder, ShellQuoted(TAVLIN_CC) + " -std=c89" + warnings + "-o writer-c writer.c"), 0)
      << ReadText(folder.file("log"));
  ASSERT_EQ(RunIn(folder, ShellQuoted(TAVLIN_CXX) + warnings + "-x c++ -o writer-cxx writer.c"), 0)
      << ReadText(folder.file("log"));
  for (const char* program : {"./writer-c", "./writer-cxx"}) {
    ASSERT_EQ(RunIn(folder, std::string(program) + " >written.bin"), 0) << program;
    EXPECT_EQ(ReadBytes(folder.file("written.bin")), raw) << program;
  }
}

INSTANTIATE_TEST_SUITE_P(Export, DataSource, testing::ValuesIn(kModeParts),
                         [](const testing::TestParamInfo<ModeParts>& info) {
                           return std::string(ModeInfo(info.param.mode).name);
                         });

// Half `h` (bitmap or attributes) of MultiColor screen `s` in the raw file, at line y.
uint8_t RawMultiColor(const ScreenBytes& raw, int s, int h, int y, int c) {
  return raw[size_t(kMultiColorSize * s + kBitmapSize * h + PlainOffset(y, c))];
}

TEST(SplitParts, ConcatenateToTheRawFileNamedAfterTheOutput) {
  for (const auto& [mode, parts] : kModeParts) {
    ExportOptions options;
    options.split = true;
    const ScreenBytes raw = NoiseScreen(mode);
    const std::vector<ExportFile> files = ExportFiles(mode, raw, "/out/pic.v2.scr", options);
    ASSERT_EQ(files.size(), parts.size());
    std::vector<uint8_t> joined;
    for (size_t i = 0; i < files.size(); ++i) {
      std::string name = parts[i];
      if (name.starts_with("2_")) name[1] = '.';
      EXPECT_EQ(files[i].path, "/out/pic.v2." + name + ".bin");
      joined.insert(joined.end(), files[i].bytes.begin(), files[i].bytes.end());
    }
    EXPECT_EQ(joined, raw) << ModeInfo(mode).name;
    const std::vector<std::string> paths = ExportPaths(mode, "/out/pic.v2.scr", options);
    ASSERT_EQ(paths.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(paths[i], files[i].path);
  }
}

TEST(SplitParts, MultiColorInEitherLayout) {
  for (const ScreenMode mode : {ScreenMode::MultiColor, ScreenMode::DoubleMultiColor}) {
    const ScreenBytes raw = NoiseScreen(mode, 3);
    ExportOptions options;
    options.split = true;
    options.layout = DataLayout::Linear;
    std::vector<uint8_t> joined;
    for (const ExportFile& file : ExportFiles(mode, raw, "pic", options))
      joined.insert(joined.end(), file.bytes.begin(), file.bytes.end());
    EXPECT_EQ(joined, raw);

    options.layout = DataLayout::Screen;
    const std::vector<ExportFile> files = ExportFiles(mode, raw, "pic", options);
    ASSERT_EQ(files.size(), size_t(ModeInfo(mode).rawSize / kBitmapSize));
    for (size_t part = 0; part < files.size(); ++part) {
      ASSERT_EQ(files[part].bytes.size(), size_t(kBitmapSize));
      for (int y = 0; y < kScreenHeight; ++y)
        for (int c = 0; c < kByteColumns; ++c)
          ASSERT_EQ(files[part].bytes[size_t(ScreenOffset(y, c))], RawMultiColor(raw, int(part / 2), int(part % 2), y, c))
              << ModeInfo(mode).name << " part " << part << " line " << y << " column " << c;
    }
  }
}

TEST(SplitParts, MultiColorCellsTakeTheLayoutForTheBitmapAlone) {
  for (const ScreenMode mode : {ScreenMode::MultiColor4, ScreenMode::MultiColor2}) {
    const ScreenBytes raw = NoiseScreen(mode, 4);
    ExportOptions options;
    options.split = true;
    options.layout = DataLayout::Screen;
    const std::vector<ExportFile> files = ExportFiles(mode, raw, "pic", options);
    ASSERT_EQ(files.size(), 2u);
    for (int y = 0; y < kScreenHeight; ++y)
      for (int c = 0; c < kByteColumns; ++c)
        ASSERT_EQ(files[0].bytes.at(size_t(ScreenOffset(y, c))), raw[size_t(PlainOffset(y, c))]) << y << " " << c;
    EXPECT_EQ(files[1].bytes, std::vector<uint8_t>(raw.begin() + kBitmapSize, raw.end()))
        << "one row a cell row, top to bottom";
  }
}

TEST(DataLayouts, AreStatedInTheHeaderAndAssembledInThatOrder) {
  TempFolder folder;
  const ScreenBytes raw = NoiseScreen(ScreenMode::MultiColor, 5);
  ExportOptions options;
  options.layout = DataLayout::Screen;
  const std::vector<uint8_t> source = ExportBytes(ScreenMode::MultiColor, raw, ExportKind::Assembler, "mc.s", options);
  const std::string text(source.begin(), source.end());
  EXPECT_NE(text.find("screen order"), std::string::npos) << text.substr(0, 400);
  WriteBytes(folder.file("mc.s"), source);
  ASSERT_EQ(RunIn(folder, ShellQuoted(TAVLIN_PASMO) + " mc.s mc.bin"), 0) << ReadText(folder.file("log"));
  options.split = true;
  std::vector<uint8_t> joined;
  for (const ExportFile& file : ExportFiles(ScreenMode::MultiColor, raw, "mc", options))
    joined.insert(joined.end(), file.bytes.begin(), file.bytes.end());
  EXPECT_EQ(ReadBytes(folder.file("mc.bin")), joined);

  const std::vector<uint8_t> linear = ExportBytes(ScreenMode::MultiColor, raw, ExportKind::CHeader, "mc.h");
  EXPECT_NE(std::string(linear.begin(), linear.end()).find("top to bottom"), std::string::npos);
}

TEST(DataLabelFromName, KeepsAsciiIdentifierCharactersAndStartsWithALetter) {
  const std::pair<const char*, const char*> cases[] = {
      {"My Pic.v2", "My_Pic_v2"}, {"2024", "screen_2024"}, {"_x", "screen__x"},
      {"Caf\xc3\xa9", "Caf__"},   {"", "screen_"},        {"ok_1", "ok_1"},
  };
  for (const auto& [name, label] : cases) {
    EXPECT_EQ(DataLabel(name), label) << name;
    EXPECT_TRUE(IsDataLabel(DataLabel(name))) << name;
  }
  for (const char* bad : {"", "1a", "_a", "a-b", "a b", "Caf\xc3\xa9"}) EXPECT_FALSE(IsDataLabel(bad)) << bad;
}

TEST(DataCli, ExportAndConvertWriteDataAndSplitParts) {
  const TempFolder folder;
  const ScreenBytes raw = NoiseScreen(ScreenMode::MultiColor);
  WriteBytes(folder.file("pic.mc"), raw);

  const CliRun assembler = RunCli({"export", "pic.mc", "pic.asm", "--label", "title", "--layout", "linear"}, folder);
  ASSERT_EQ(assembler.exitCode, 0) << assembler.err;
  ASSERT_EQ(RunIn(folder, ShellQuoted(TAVLIN_PASMO) + " pic.asm pic.bin pic.symbols"), 0) << ReadText(folder.file("log"));
  EXPECT_EQ(ReadBytes(folder.file("pic.bin")), raw);
  EXPECT_EQ(Symbols(ReadText(folder.file("pic.symbols"))).count("title_attrs"), 1u);

  const CliRun split = RunCli({"export", "pic.mc", "parts.mc", "--split", "--layout", "screen"}, folder);
  ASSERT_EQ(split.exitCode, 0) << split.err;
  EXPECT_EQ(ReadBytes(folder.file("parts.attrs.bin")).size(), size_t(kBitmapSize));
  EXPECT_NE(split.out.find("parts.bitmap.bin"), std::string::npos) << split.out;

  // convert: the mode from --mode for data, from a screen file's name for --split.
  const CliRun header = RunCli({"convert", "--sample", "-m", "gs", "title.h"}, folder);
  ASSERT_EQ(header.exitCode, 0) << header.err;
  EXPECT_NE(ReadText(folder.file("title.h")).find("title_2_attrs[TITLE_2_ATTRS_SIZE]"), std::string::npos);
  const CliRun convertSplit = RunCli({"convert", "--sample", "screen.rgb", "--split"}, folder);
  ASSERT_EQ(convertSplit.exitCode, 0) << convertSplit.err;
  for (const char* part : {"red", "green", "blue"})
    EXPECT_EQ(ReadBytes(folder.file(std::string("screen.") + part + ".bin")).size(), size_t(kBitmapSize)) << part;
  EXPECT_FALSE(std::filesystem::exists(folder.file("screen.rgb")));
}

TEST(DataCli, RefusesOptionsThatDoNotFitTheModeOrTheOutput) {
  const TempFolder folder;
  WriteBytes(folder.file("pic.scr"), NoiseScreen(ScreenMode::Normal));
  const std::vector<std::vector<std::string>> refused = {
      {"export", "pic.scr", "pic.asm", "--layout", "screen"},     // Normal Screen has one layout
      {"export", "pic.scr", "pic.tap", "--label", "x"},           // a tape has no labels
      {"export", "pic.scr", "pic.h", "--label", "1x"},            // not an identifier
      {"export", "pic.scr", "pic.h", "--layout", "diagonal"},     // no such layout
      {"export", "pic.scr", "pic", "--split", "--label", "x"},    // raw parts have no labels
      {"convert", "--sample", "-m", "ns", "out.scr", "--label", "x"},  // a screen file has no labels
      {"convert", "--sample", "-m", "ns", "-o", "outdir", "--split"},  // one OUTPUT only
  };
  for (const std::vector<std::string>& args : refused) {
    const CliRun run = RunCli(args, folder);
    EXPECT_EQ(run.exitCode, 2) << args[3] << " " << args.back() << ": " << run.err;
    EXPECT_FALSE(run.err.empty());
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "only pic.scr";
}

}  // namespace
}  // namespace tavlin::test
