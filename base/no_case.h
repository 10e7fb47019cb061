#pragma once
// Names the user types (modes, palettes, extensions) match whatever their letter case.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace tavlin {

inline char LowerChar(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

inline bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerChar(x) == LowerChar(y); });
}

// `text` in lower case, byte by byte in the C locale.
inline std::string LowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), LowerChar);
  return lower;
}

}  // namespace tavlin
