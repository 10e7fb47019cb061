// The manual pages list exactly the options that --help shows, command by
// command, name every command, and format without a warning.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

using Options = std::set<std::string>;

const std::string kManualDir = TAVLIN_MANUAL_DIR;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The option names in `text`: "-m", "--mode", and "--" standing alone.
Options OptionNames(const std::string& text) {
  Options names;
  std::string word;
  for (size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    if (c != ' ' && c != '\t' && c != ',' && c != '"') {
      word += c;
      continue;
    }
    const size_t dashes = word.find_first_not_of('-');
    if (word == "--" || ((dashes == 1 || dashes == 2) && std::isalpha(static_cast<unsigned char>(word[dashes]))))
      names.insert(word);
    word.clear();
  }
  return names;
}

// A troff line as words: "\-" is a hyphen, font changes (\fB, \fI, \fR, \fP) go.
std::string Plain(const std::string& line) {
  std::string plain;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '-') {
      plain += '-';
      ++i;
    } else if (line[i] == '\\' && i + 2 < line.size() && line[i + 1] == 'f') {
      i += 2;
    } else {
      plain += line[i];
    }
  }
  return plain;
}

// Each section's (.SH) and subsection's (.SS) options: those on the tag line
// after .TP or .TQ.
std::map<std::string, Options> PageOptions(const std::string& page) {
  std::map<std::string, Options> sections;
  std::string section;
  bool tag = false;
  for (const std::string& line : Lines(ReadText(page))) {
    if (line.starts_with(".SH ") || line.starts_with(".SS ")) {
      section = Plain(line.substr(4));
      sections[section];
    } else if (line == ".TP" || line == ".TQ") {
      tag = true;
      continue;
    } else if (tag) {
      const Options names = OptionNames(Plain(line));
      sections[section].insert(names.begin(), names.end());
    }
    tag = false;
  }
  return sections;
}

// The options a --help text lists: each line that starts with two spaces and
// an option names it, or two as "-m, --mode".
Options HelpOptions(const std::string& help) {
  Options options;
  for (const std::string& line : Lines(help)) {
    if (!line.starts_with("  -")) continue;
    std::istringstream words(line);
    std::string first, second;
    words >> first >> second;
    if (first.ends_with(',')) first = first.substr(0, first.size() - 1) + " " + second;
    const Options names = OptionNames(first);
    options.insert(names.begin(), names.end());
  }
  return options;
}

// The commands `tavlin-cli --help` lists under "Commands:".
std::set<std::string> ListedCommands(const std::string& usage) {
  std::set<std::string> commands;
  bool listing = false;
  for (const std::string& line : Lines(usage)) {
    if (line == "Commands:") {
      listing = true;
    } else if (listing) {
      if (!line.starts_with("  ")) break;
      commands.insert(line.substr(2, line.find(' ', 2) - 2));
    }
  }
  return commands;
}

// "a b c": what `from` holds and `without` lacks.
std::string Missing(const Options& from, const Options& without) {
  std::string missing;
  for (const std::string& option : from)
    if (!without.contains(option)) missing += (missing.empty() ? "" : " ") + option;
  return missing;
}

void ExpectSameOptions(const Options& page, const Options& help) {
  EXPECT_EQ(Missing(help, page), "") << "in --help, not in the manual page";
  EXPECT_EQ(Missing(page, help), "") << "in the manual page, not in --help";
}

TEST(ManualPage, EveryCommandAndItsOptionsAsHelpListsThem) {
  TempFolder folder;
  const std::map<std::string, Options> page = PageOptions(kManualDir + "/tavlin-cli.1.in");
  const CliRun usage = RunCli({"--help"}, folder);
  ASSERT_EQ(usage.exitCode, 0);
  const std::set<std::string> commands = ListedCommands(usage.out);
  ASSERT_TRUE(commands.contains("convert")) << usage.out;
  for (const std::string& command : commands) EXPECT_TRUE(page.contains(command)) << "no section for " << command;

  const Options& common = page.at("OPTIONS OF EVERY COMMAND");
  for (const std::string& option : HelpOptions(usage.out)) EXPECT_TRUE(common.contains(option)) << option;
  for (const std::string& command : commands) {
    if (command == "help") continue;
    SCOPED_TRACE(command);
    const CliRun help = RunCli({command, "--help"}, folder);
    ASSERT_EQ(help.exitCode, 0);
    Options documented = page.at(command);
    documented.insert(common.begin(), common.end());
    ExpectSameOptions(documented, HelpOptions(help.out));
  }
}

// The parsing itself: a page option that --help lacks must show.
TEST(ManualPage, OptionNamesComeFromTagLinesAndHelpLines) {
  EXPECT_EQ(OptionNames(Plain(R"(.BR \-m ", " \-\-mode " " \fIMODE\fR)")), (Options{"-m", "--mode"}));
  EXPECT_EQ(OptionNames(Plain(R"(.BR \-\-render " " preview | linear | frame:\fIN\fR)")), (Options{"--render"}));
  EXPECT_EQ(OptionNames(Plain(R"(.B \-\-)")), (Options{"--"}));
  EXPECT_EQ(HelpOptions("  -o, --output-dir DIR  convert every INPUT\n"
                        "                    with -o, an INPUT folder\n"
                        "  --preview-dir DIR also write each preview (with -o; PPM\n"
                        "  --                end of the options\n"
                        "  .tap, .tzx        a tape\n"
                        "  An animated PNG (--apng) is not offered\n"),
            (Options{"-o", "--output-dir", "--preview-dir", "--"}));
}

TEST(ManualPage, WindowOptionsAsHelpListsThem) {
#ifdef TAVLIN_WINDOW
  TempFolder folder;
  const CliRun help = test::RunProgram(TAVLIN_WINDOW, {"--help"}, folder);
  ASSERT_EQ(help.exitCode, 0) << help.err;
  ExpectSameOptions(PageOptions(kManualDir + "/tavlin.1.in").at("OPTIONS"), HelpOptions(help.out));
#else
  GTEST_SKIP() << "a build without the window";
#endif
}

// groff's warnings: bad requests, a table wider than a terminal, and so on.
TEST(ManualPage, PagesFormatWithoutWarnings) {
  TempFolder folder;
  for (const char* page : {"tavlin.1.in", "tavlin-cli.1.in"}) {
    const CliRun run = test::RunProgram("groff", {"-t", "-man", "-Tutf8", "-ww", "-z", "-rLL=78n", kManualDir + "/" + page}, folder);
    EXPECT_EQ(run.exitCode, 0) << page;
    EXPECT_EQ(run.err, "") << page;
  }
}

}  // namespace
}  // namespace tavlin::test
