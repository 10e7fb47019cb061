#pragma once
// A small command-line reader: options and their values in order, with usage
// errors that name the option.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavlin::cli {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Args {
 public:
  Args(int argc, char** argv, int first);

  bool done() const { return pos_ >= items_.size(); }
  // The next item, whatever it is.
  const std::string& next();
  // True, and steps past it, when the next item is one of the option's spellings.
  bool flag(const char* longName, const char* shortName = nullptr);
  // The option's value when the next item is the option (--name VALUE or --name=VALUE).
  std::optional<std::string> value(const char* longName, const char* shortName = nullptr);

 private:
  std::vector<std::string> items_;
  size_t pos_ = 0;
};

// Whole decimal number in [low, high], else a usage error naming the option and its range.
int ParseInt(const std::string& text, const char* option, int low, int high);

}  // namespace tavlin::cli
