#include "export/three_color_code.h"

#include <stdexcept>

#include "export/spectrum_program.h"
#include "export/viewers/three_color_plane.h"
#include "screen/layout.h"

namespace tavlin {

namespace {

namespace pieces = viewers::three_color_plane;

constexpr int kLinesPerRow = pieces::kPlaneLines / pieces::kAttributeRows;
constexpr uint16_t kAttributeAddress = kScreenAddress + kBitmapSize;

// Visits the plane code's pieces in order: piece(begin, end, operand, low),
// where `operand` is the address a piece takes (or -1) and `low` the plane
// offset of the word a piece pushes (or -1), the byte after it being the high one.
template <typename Piece>
void WalkPlaneCode(Piece&& piece) {
  for (int row = 0; row < pieces::kAttributeRows; ++row) {
    for (int line = 0; line < kLinesPerRow; ++line) {
      const int offset = ScreenOffset(kLinesPerRow * row + line, 0);
      piece(pieces::kLineStart, pieces::kLineWord, kScreenAddress + offset + kByteColumns, -1);
      // Pushing moves down: the line's last two bytes go first, the higher one in H.
      for (int word = 0; word < pieces::kLineWords; ++word)
        piece(pieces::kLineWord, pieces::kRowStart, -1, offset + kByteColumns - 2 * (word + 1));
    }
    piece(pieces::kRowStart, pieces::kRowWord, kAttributeAddress + kByteColumns * (row + 1), -1);
    for (int word = 0; word < pieces::kRowWords; ++word) piece(pieces::kRowWord, pieces::kFinish, -1, -1);
  }
  piece(pieces::kFinish, pieces::kPiecesEnd, -1, -1);
}

}  // namespace

std::vector<uint8_t> ThreeColorPlaneCode(std::span<const uint8_t> plane) {
  if (plane.size() != size_t(kBitmapSize)) throw std::invalid_argument("a 3-Color plane is 6144 bytes");
  std::vector<uint8_t> code;
  code.reserve(pieces::kPlaneCodeSize);
  WalkPlaneCode([&](int begin, int end, int operand, int low) {
    const size_t at = code.size();
    code.insert(code.end(), pieces::kCode + begin, pieces::kCode + end);
    if (low >= 0) operand = plane[size_t(low)] | plane[size_t(low) + 1] << 8;
    if (operand >= 0) {
      code[at + pieces::kOperand] = uint8_t(operand & 0xff);
      code[at + pieces::kOperand + 1] = uint8_t(operand >> 8);
    }
  });
  if (code.size() != pieces::kPlaneCodeSize)
    throw std::logic_error("3-Color plane code differs in size from the viewer's");
  return code;
}

std::vector<uint8_t> ThreeColorPlaneFromCode(std::span<const uint8_t> code) {
  if (code.size() != pieces::kPlaneCodeSize) throw std::invalid_argument("not the size of a 3-Color plane's code");
  std::vector<uint8_t> plane(static_cast<size_t>(kBitmapSize));
  size_t at = 0;
  WalkPlaneCode([&](int begin, int end, int, int low) {
    if (low >= 0) {
      plane[size_t(low)] = code[at + pieces::kOperand];
      plane[size_t(low) + 1] = code[at + pieces::kOperand + 1];
    }
    at += size_t(end - begin);
  });
  return plane;
}

}  // namespace tavlin
