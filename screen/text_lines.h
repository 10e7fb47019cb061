#pragma once
// The small text files a person writes for the program (palettes, marks): lines
// where '#' starts a comment, on a line of its own or after the content, blank
// lines are skipped, and either line ending reads the same.
#include <functional>
#include <string>
#include <string_view>

namespace tavlin {

// Calls `use(lineNumber, content)` for each line with content, numbered from 1,
// its comment and surrounding blanks removed. Returns the number of lines.
int ForEachContentLine(std::string_view text, const std::function<void(int, std::string_view)>& use);

// A short, printable copy of what the user wrote, quoted for a message.
std::string QuotedForMessage(std::string_view text);

}  // namespace tavlin
