#include "export/basic_program.h"

#include <algorithm>
#include <string>

namespace tavlin {

namespace {

constexpr uint8_t kNumberMarker = 0x0e;  // precedes the hidden form of a number
constexpr uint8_t kEnter = 0x0d;

}  // namespace

BasicLine& BasicLine::keyword(BasicKeyword keyword) {
  body_.push_back(uint8_t(keyword));
  return *this;
}

BasicLine& BasicLine::text(std::string_view text) {
  body_.insert(body_.end(), text.begin(), text.end());
  return *this;
}

BasicLine& BasicLine::number(uint16_t value) {
  text(std::to_string(value));
  // A whole number from 0 to 65535: zero exponent, zero sign byte, the value, zero.
  body_.insert(body_.end(), {kNumberMarker, 0, 0, uint8_t(value & 0xff), uint8_t(value >> 8), 0});
  return *this;
}

std::vector<uint8_t> BasicLine::bytes() const {
  const size_t length = body_.size() + 1;
  std::vector<uint8_t> line(4 + length);
  line[0] = uint8_t(number_ >> 8);
  line[1] = uint8_t(number_ & 0xff);
  line[2] = uint8_t(length & 0xff);
  line[3] = uint8_t(length >> 8);
  std::copy(body_.begin(), body_.end(), line.begin() + 4);
  line.back() = kEnter;
  return line;
}

std::vector<uint8_t> BasicProgram(const std::vector<BasicLine>& lines) {
  std::vector<uint8_t> program;
  for (const BasicLine& line : lines) {
    const std::vector<uint8_t> bytes = line.bytes();
    program.insert(program.end(), bytes.begin(), bytes.end());
  }
  return program;
}

}  // namespace tavlin
