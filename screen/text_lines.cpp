#include "screen/text_lines.h"

#include <algorithm>
#include <cctype>

namespace tavlin {

namespace {

std::string_view Trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

int ForEachContentLine(std::string_view text, const std::function<void(int, std::string_view)>& use) {
  int line = 0;
  while (!text.empty()) {
    ++line;
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view content = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::string_view shown = Trimmed(content.substr(0, std::min(content.find('#'), content.size())));
    if (!shown.empty()) use(line, shown);
  }
  return line;
}

std::string QuotedForMessage(std::string_view text) {
  constexpr size_t kShown = 24;
  std::string q = "'";
  for (const char c : text.substr(0, kShown)) q += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  return q + (text.size() > kShown ? "...'" : "'");
}

}  // namespace tavlin
