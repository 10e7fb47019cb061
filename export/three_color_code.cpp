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

class CodeWriter {
 public:
  // Appends the piece from `begin` to `end`, with `operand` after its opcode when it has one.
  void piece(uint16_t begin, uint16_t end, int operand = -1) {
    const size_t at = code.size();
    code.insert(code.end(), pieces::kCode + begin, pieces::kCode + end);
    if (operand >= 0) {
      code[at + pieces::kOperand] = uint8_t(operand & 0xff);
      code[at + pieces::kOperand + 1] = uint8_t(operand >> 8);
    }
  }
  std::vector<uint8_t> code;
};

}  // namespace

std::vector<uint8_t> ThreeColorPlaneCode(std::span<const uint8_t> plane) {
  if (plane.size() != size_t(kBitmapSize)) throw std::invalid_argument("a 3-Color plane is 6144 bytes");
  CodeWriter out;
  out.code.reserve(pieces::kPlaneCodeSize);
  for (int row = 0; row < pieces::kAttributeRows; ++row) {
    for (int line = 0; line < kLinesPerRow; ++line) {
      const int offset = ScreenOffset(kLinesPerRow * row + line, 0);
      out.piece(pieces::kLineStart, pieces::kLineWord, kScreenAddress + offset + kByteColumns);
      // Pushing moves down: the line's last two bytes go first, the higher one in H.
      for (int word = 0; word < pieces::kLineWords; ++word) {
        const int low = offset + kByteColumns - 2 * (word + 1);
        out.piece(pieces::kLineWord, pieces::kRowStart, plane[size_t(low)] | plane[size_t(low) + 1] << 8);
      }
    }
    out.piece(pieces::kRowStart, pieces::kRowWord, kAttributeAddress + kByteColumns * (row + 1));
    for (int word = 0; word < pieces::kRowWords; ++word) out.piece(pieces::kRowWord, pieces::kFinish);
  }
  out.piece(pieces::kFinish, pieces::kPiecesEnd);
  if (out.code.size() != pieces::kPlaneCodeSize)
    throw std::logic_error("3-Color plane code differs in size from the viewer's");
  return out.code;
}

}  // namespace tavlin
