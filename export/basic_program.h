#pragma once
// Sinclair BASIC programs as they lie in memory and on tape: numbered lines of
// keyword tokens, text and numbers.
#include <cstdint>
#include <string_view>
#include <vector>

namespace tavlin {

// The character codes of the keywords the loaders use.
enum class BasicKeyword : uint8_t {
  ScreenDollar = 0xaa,  // SCREEN$
  Code = 0xaf,
  Val = 0xb0,
  Usr = 0xc0,
  Border = 0xe7,
  Load = 0xef,
  Pause = 0xf2,
  Print = 0xf5,
  Randomize = 0xf9,
  Clear = 0xfd,
};

class BasicLine {
 public:
  explicit BasicLine(int number) : number_(number) {}

  BasicLine& keyword(BasicKeyword keyword);
  BasicLine& text(std::string_view text);
  // The digits as typed, then the hidden five-byte form the interpreter reads.
  BasicLine& number(uint16_t value);
  // Ends a statement: the next one follows on the same line.
  BasicLine& colon() { return text(":"); }

  // The line as stored: number (high byte first), length, body, ENTER.
  std::vector<uint8_t> bytes() const;

 private:
  int number_;
  std::vector<uint8_t> body_;
};

std::vector<uint8_t> BasicProgram(const std::vector<BasicLine>& lines);

}  // namespace tavlin
