#include "cli/console.h"

#include <unistd.h>

#include <cstdio>

namespace tavlin::cli {

namespace {
constexpr const char* kClearLine = "\r\033[K";
}

Console::Console() : terminal_(isatty(STDERR_FILENO) == 1) {}

void Console::write(const std::string& text) {
  const std::lock_guard lock(mutex_);
  if (!status_.empty()) std::fputs(kClearLine, stderr);
  std::fputs(text.c_str(), stderr);
  std::fputc('\n', stderr);
  if (!status_.empty()) std::fputs(status_.c_str(), stderr);
  std::fflush(stderr);
}

void Console::error(const std::string& message) { write(program_ + ": " + message); }

void Console::warning(const std::string& message) {
  if (!quiet()) write("warning: " + message);
}

void Console::line(const std::string& text) { write(text); }

void Console::note(const std::string& text) {
  if (!quiet()) write(text);
}

void Console::detail(const std::string& text) {
  if (verbose()) write(text);
}

void Console::status(const std::string& text) {
  if (!terminal_ || quiet()) return;
  const std::lock_guard lock(mutex_);
  status_ = text;
  std::fputs(kClearLine, stderr);
  std::fputs(status_.c_str(), stderr);
  std::fflush(stderr);
}

void Console::endStatus() {
  const std::lock_guard lock(mutex_);
  if (status_.empty()) return;
  std::fputc('\n', stderr);
  status_.clear();
}

Console& TheConsole() {
  static Console console;
  return console;
}

}  // namespace tavlin::cli
