#pragma once
// What a reader noticed about a file it still decoded.
#include <string>
#include <vector>

namespace tavlin {

struct DecodeNotes {
  // Data the file lacks or holds damaged, in the program's words ("the file ends
  // before the picture's data does; the missing part shows grey"): the picture
  // is still shown, but the user is told.
  std::vector<std::string> warnings;
  // What the decoding libraries said, in their own words, for those who ask.
  std::vector<std::string> libraryMessages;
};

}  // namespace tavlin
