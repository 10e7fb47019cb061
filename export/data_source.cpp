#include "export/data_source.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace tavlin {

namespace {

constexpr size_t kBytesPerLine = 16;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsIdentifierChar(char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return text;
}

size_t TotalSize(const std::vector<DataPart>& parts) {
  size_t total = 0;
  for (const DataPart& part : parts) total += part.bytes.size();
  return total;
}

// Lines of `perLine` bytes, each as `prefix` + bytes formatted by `format` joined by ",".
std::string ByteLines(const std::vector<uint8_t>& bytes, const char* prefix, const char* format, bool trailingComma) {
  std::string text;
  char item[8];
  for (size_t at = 0; at < bytes.size(); at += kBytesPerLine) {
    text += prefix;
    const size_t end = std::min(bytes.size(), at + kBytesPerLine);
    for (size_t i = at; i < end; ++i) {
      std::snprintf(item, sizeof item, format, bytes[i]);
      text += item;
      if (i + 1 < end || (trailingComma && end < bytes.size())) text += ",";
    }
    text += "\n";
  }
  return text;
}

// The comment's lines: the title, the total, then each part's label, size and content.
std::vector<std::string> Description(const std::string& title, const std::vector<DataPart>& parts,
                                     const std::string& label) {
  std::vector<std::string> lines = {title + " from Tavlin: " + std::to_string(TotalSize(parts)) + " bytes in " +
                                    std::to_string(parts.size()) + " parts, in the order of its file"};
  for (const DataPart& part : parts)
    lines.push_back("  " + label + "_" + part.name + ": " + std::to_string(part.bytes.size()) + " bytes, " + part.what);
  return lines;
}

}  // namespace

std::string AssemblerSource(const std::string& title, const std::vector<DataPart>& parts, const std::string& label) {
  std::string text;
  for (const std::string& line : Description(title, parts, label)) text += "; " + line + "\n";
  for (const DataPart& part : parts) {
    text += "\n" + label + "_" + part.name + ":\n";
    text += ByteLines(part.bytes, "        db ", "$%02X", false);
  }
  return text;
}

std::string CHeaderSource(const std::string& title, const std::vector<DataPart>& parts, const std::string& label) {
  const std::string guard = Upper(label) + "_H";
  std::string text = "/*\n";
  for (const std::string& line : Description(title, parts, label)) text += " * " + line + "\n";
  text += " */\n#ifndef " + guard + "\n#define " + guard + "\n\n";
  for (const DataPart& part : parts)
    text += "#define " + Upper(label + "_" + part.name) + "_SIZE " + std::to_string(part.bytes.size()) + "\n";
  for (const DataPart& part : parts) {
    text += "\nstatic const unsigned char " + label + "_" + part.name + "[" + Upper(label + "_" + part.name) +
            "_SIZE] = {\n";
    text += ByteLines(part.bytes, "    ", "0x%02x", true);
    text += "};\n";
  }
  return text + "\n#endif\n";
}

std::string DataLabel(const std::string& name) {
  std::string label;
  for (const char c : name) label += IsIdentifierChar(c) ? c : '_';
  if (label.empty() || !IsAsciiLetter(label[0])) label = "screen_" + label;
  return label;
}

bool IsDataLabel(const std::string& label) {
  return !label.empty() && IsAsciiLetter(label[0]) && std::all_of(label.begin(), label.end(), IsIdentifierChar);
}

}  // namespace tavlin
