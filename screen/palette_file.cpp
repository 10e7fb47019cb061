#include "screen/palette_file.h"

#include <cctype>
#include <vector>

#include "base/error.h"
#include "base/file_io.h"
#include "screen/text_lines.h"

namespace tavlin {

namespace {

bool ParseColour(std::string_view s, ColorRef& colour) {
  if (s.size() != 6) return false;
  uint32_t value = 0;
  for (const char c : s) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    value = value * 16 + uint32_t(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
  }
  colour = ColorRef::fromRgb(uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value));
  return true;
}

}  // namespace

DisplayPalette ParsePaletteText(std::string_view text, const std::string& path) {
  const auto fail = [&path](int line, const std::string& reason) {
    return Error("Cannot use palette " + path + ": line " + std::to_string(line) + ": " + reason);
  };
  DisplayPalette palette{path, "palette file " + path, {}};
  size_t count = 0;
  const int lines = ForEachContentLine(text, [&](int line, std::string_view content) {
    ColorRef colour;
    if (!ParseColour(content, colour))
      throw fail(line, QuotedForMessage(content) + " is not a colour; write six hexadecimal digits RRGGBB");
    if (count == palette.colours.size()) throw fail(line, "a 17th colour; a palette has 16");
    palette.colours[count++] = colour;
  });
  if (count < palette.colours.size())
    throw fail(std::max(lines, 1), "the file ends after " + std::to_string(count) +
                                      " colours; a palette needs 16: black, blue, red, magenta, green, cyan, "
                                      "yellow, white, then their bright forms (lines starting with # are comments)");
  return palette;
}

DisplayPalette ReadPaletteFile(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadFileHead(path, kPaletteFileMaxBytes + 1);
  if (bytes.size() > kPaletteFileMaxBytes)
    throw Error("Cannot use palette " + path + ": it is larger than 64 KiB; a palette file is 16 lines of RRGGBB");
  return ParsePaletteText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path);
}

DisplayPalette ChoosePalette(const std::string& nameOrPath) {
  if (const DisplayPalette* builtIn = FindBuiltInPalette(nameOrPath)) return *builtIn;
  // A mistyped name would otherwise read as a missing file alone.
  if (KindOf(nameOrPath) == FileKind::Missing)
    throw Error("Cannot use palette " + nameOrPath + ": it is neither a built-in palette nor a file");
  return ReadPaletteFile(nameOrPath);
}

}  // namespace tavlin
