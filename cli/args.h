#pragma once
// A small command-line reader: options and their values in order, with usage
// errors that name the option. Every command also takes the common options
// (-q, -v, --help, --version), and "--" ends the options.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/console.h"

namespace tavlin::cli {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thrown by Args::common for --help and --version: the command stops and the
// text is printed on standard output.
struct HelpRequest {};
struct VersionRequest {};

// Help text of the common options, shown by every command.
inline constexpr const char* kCommonHelp =
    "Options of every command:\n"
    "  -q, --quiet       print errors only\n"
    "  -v, --verbose     also print what was read, its size, the mode, the time of\n"
    "                    every step and the picture libraries' warnings\n"
    "  -h, --help        show this text\n"
    "  --version         show the version\n"
    "  --                end of the options: what follows are file names, even when\n"
    "                    they start with -\n";

class Args {
 public:
  Args(int argc, char** argv, int first);

  bool done() const { return pos_ >= items_.size(); }
  // True, and steps past it, when the next item is a common option or "--".
  // Sets the console's verbosity; throws HelpRequest or VersionRequest.
  bool common();
  // True, and steps past it, when the next item is one of the option's spellings.
  bool flag(const char* longName, const char* shortName = nullptr);
  // As flag(), and sets `on` when it steps past the option.
  bool flag(const char* longName, bool& on);
  // The option's value when the next item is the option (--name VALUE or --name=VALUE).
  std::optional<std::string> value(const char* longName, const char* shortName = nullptr);
  // The next item as a file name or other operand; before "--" an item that
  // looks like an option (starts with '-' and is not "-" itself) is a usage error.
  std::string operand();

 private:
  bool optionsOpen() const { return !done() && !optionsEnded_; }

  std::vector<std::string> items_;
  size_t pos_ = 0;
  bool optionsEnded_ = false;
  std::optional<Verbosity> verbosity_;
};

// Whole decimal number in [low, high], else a usage error naming the option and its range.
int ParseInt(const std::string& text, const char* option, int low, int high);

}  // namespace tavlin::cli
