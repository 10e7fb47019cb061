#include "cli/args.h"

#include <charconv>

namespace tavlin::cli {

Args::Args(int argc, char** argv, int first) {
  for (int i = first; i < argc; ++i) items_.emplace_back(argv[i]);
}

const std::string& Args::next() { return items_.at(pos_++); }

bool Args::flag(const char* longName, const char* shortName) {
  if (done()) return false;
  const std::string& item = items_[pos_];
  if (item == longName || (shortName && item == shortName)) {
    ++pos_;
    return true;
  }
  return false;
}

std::optional<std::string> Args::value(const char* longName, const char* shortName) {
  if (done()) return std::nullopt;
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
