#include "cli/args.h"

#include <charconv>

namespace tavlin::cli {

Args::Args(int argc, char** argv, int first) {
  for (int i = first; i < argc; ++i) items_.emplace_back(argv[i]);
}

bool Args::common() {
  if (!optionsOpen()) return false;
  const std::string& item = items_[pos_];
  if (item == "--") {
    optionsEnded_ = true;
  } else if (item == "--help" || item == "-h") {
    throw HelpRequest{};
  } else if (item == "--version") {
    throw VersionRequest{};
  } else if (item == "--quiet" || item == "-q" || item == "--verbose" || item == "-v") {
    const Verbosity wanted = item == "--quiet" || item == "-q" ? Verbosity::Quiet : Verbosity::Verbose;
    if (verbosity_ && *verbosity_ != wanted) throw UsageError("--quiet and --verbose exclude each other");
    verbosity_ = wanted;
    TheConsole().setVerbosity(wanted);
  } else {
    return false;
  }
  ++pos_;
  return true;
}

bool Args::flag(const char* longName, const char* shortName) {
  if (!optionsOpen()) return false;
  const std::string& item = items_[pos_];
  if (item == longName || (shortName && item == shortName)) {
    ++pos_;
    return true;
  }
  return false;
}

bool Args::flag(const char* longName, bool& on) {
  if (!flag(longName)) return false;
  on = true;
  return true;
}

std::optional<std::string> Args::value(const char* longName, const char* shortName) {
  if (!optionsOpen()) return std::nullopt;
  const std::string item = items_[pos_];
  const std::string prefix = std::string(longName) + "=";
  if (item.starts_with(prefix)) {
    ++pos_;
    return item.substr(prefix.size());
  }
  if (item == longName || (shortName && item == shortName)) {
    if (pos_ + 1 >= items_.size()) throw UsageError(item + " needs a value");
    pos_ += 2;
    return items_[pos_ - 1];
  }
  return std::nullopt;
}

std::string Args::operand() {
  const std::string& item = items_.at(pos_++);
  if (!optionsEnded_ && item.size() > 1 && item[0] == '-')
    throw UsageError("unknown option " + item + " (a file name that starts with - goes after --)");
  return item;
}

int ParseInt(const std::string& text, const char* option, int low, int high) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < low || value > high)
    throw UsageError(std::string(option) + " takes a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high) + ", not '" + text + "'");
  return value;
}

}  // namespace tavlin::cli
