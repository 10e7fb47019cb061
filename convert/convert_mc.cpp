#include "convert/convert_mc.h"

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "convert/error_spread.h"
#include "convert/kept_cell_bytes.h"
#include "convert/pair_search.h"
#include "convert/pixel_pick.h"
#include "convert/planes.h"
#include "convert/wavefront.h"
#include "convert/worker_pool.h"
#include "screen/layout.h"
#include "screen/screen_mode.h"

namespace tavlin {

namespace {

// A cell's pixels reach the rest of its line and, below, the three cells
// under it; from its last pixel the error reaches the whole next cell, whose
// shares below land in the cell under that one. So line y may settle cell c
// once line y - 1 has settled cell c + 2: then every plane cell gets its
// shares in the same order as line by line. A cell's pair, chosen on its top
// line, reads the lines below only where no later line has reached yet.
constexpr int kLead = 2;

ScreenMode ModeOf(int cellHeight) {
  return cellHeight == 1 ? ScreenMode::MultiColor : cellHeight == 4 ? ScreenMode::MultiColor4 : ScreenMode::MultiColor2;
}

class MultiColorConversion {
 public:
  MultiColorConversion(const Bitmap& picture, int cellHeight, const ConvertOptions& options)
      : cellHeight_(cellHeight),
        kept_(ModeOf(cellHeight), options.keep),
        preview_(kScreenWidth, kScreenHeight), rows_(size_t(kScreenHeight / cellHeight)) {
    planes_.load(picture);
  }

  ConvertResult run(const ConvertOptions& options, PairSearch method) {
    // The literal search runs on the calling thread alone, line by line.
    WorkerPool pool(method == PairSearch::Literal ? 1 : ConvertMCThreads(options.threads), kScreenHeight);
    RunWavefront(pool, kScreenHeight, kByteColumns, kLead, [&](int, int y, int c) {
      if (c == 0) CheckGoOn(options.progress);
      settleCell(y, c, options, method);
    });
    ConvertResult result{ScreenBytes{}, std::move(preview_)};
    for (const Line& line : lines_) result.bytes.insert(result.bytes.end(), line.bits.begin(), line.bits.end());
    for (const CellRow& row : rows_) result.bytes.insert(result.bytes.end(), row.attr.begin(), row.attr.end());
    if (options.progress) options.progress->setPosition(0);
    return result;
  }

 private:
  void settleCell(int y, int c, const ConvertOptions& options, PairSearch method) {
    const int row = y / cellHeight_;
    const bool kept = kept_.kept(0, row, c);
    if (y % cellHeight_ == 0) {
      if (kept)
        keepPair(row, c);
      else
        choosePair(row, c, TopPriority(options), method);
    }
    decideCell(y, c, rows_[size_t(row)].levels[size_t(c)], kept ? kept_.byte(0, row, c, y % cellHeight_) : -1);
    // Before the line's last cell is published, so that the reports come in order.
    if (c == kByteColumns - 1 && options.progress) options.progress->setPosition(y);
  }

  // The pair of cell row `row`, column c, from all its pixels as they stand,
  // line by line, starting from the pair of the cell above. Every seventh cell
  // row the carried pair competes without a head start.
  void choosePair(int row, int c, double topPriority, PairSearch method) {
    CellPixels cell;
    for (int y = row * cellHeight_; y < (row + 1) * cellHeight_; ++y)
      for (int x = 8 * c; x < 8 * c + 8; ++x) cell.add(planes_.b(y, x), planes_.g(y, x), planes_.r(y, x));
    const uint8_t carried = row > 0 ? SeenAttribute(rows_[size_t(row - 1)].attr[size_t(c)]) : kStartAttr;
    const std::optional<double> headStart = row % 7 != 0 ? std::optional<double>(topPriority) : std::nullopt;
    CellRow& here = rows_[size_t(row)];
    here.attr[size_t(c)] = ChoosePair(cell, carried, headStart, method, here.levels[size_t(c)]);
  }

  // A kept cell's attribute stays, and shows as it would carried.
  void keepPair(int row, int c) {
    CellRow& here = rows_[size_t(row)];
    here.attr[size_t(c)] = kept_.attribute(0, row, c);
    const Pair pair = PairFromAttr(SeenAttribute(here.attr[size_t(c)]));
    here.levels[size_t(c)].set(pair.ink, pair.paper);
  }

  // `keptBits`: the line's bitmap byte of a kept cell, whose pixels keep
  // their colours; -1 in a converted cell.
  void decideCell(int y, int c, const PairLevels& levels, int keptBits) {
    uint8_t bits = 0;
    for (int x = 8 * c; x < 8 * c + 8; ++x) {
      const ColourSet allowed = keptBits < 0 ? kAnyColour : KeptColour(PixelBit(uint8_t(keptBits), x));
      const PixelPick p =
          PickPixel(planes_.b(y, x), planes_.g(y, x), planes_.r(y, x), levels.b, levels.g, levels.r, allowed);
      bits = ShiftInBit(bits, p.index);
      SpreadRight(planes_, y, x, p.error);
      SpreadBelow(planes_, y, x, p.error);
      preview_.setPixel(x, y, p.colour);
    }
    lines_[size_t(y)].bits[size_t(c)] = bits;
  }

  const int cellHeight_;
  const KeptCellBytes kept_;
  Planes planes_;
  Bitmap preview_;
  // Each line's bitmap row and each cell row's pairs on cache lines of their
  // own, as neighbouring lines are settled at once.
  struct alignas(64) Line {
    std::array<uint8_t, kByteColumns> bits{};
  };
  struct alignas(64) CellRow {
    std::array<uint8_t, kByteColumns> attr{};
    std::array<PairLevels, kByteColumns> levels{};
  };
  std::array<Line, kScreenHeight> lines_{};
  std::vector<CellRow> rows_;
};

}  // namespace

int ConvertMCThreads(int threads) { return PoolThreads(threads, kScreenHeight); }

ConvertResult ConvertMC(const Bitmap& picture, const ConvertOptions& options, PairSearch method) {
  return ConvertMCCells(picture, 1, options, method);
}

ConvertResult ConvertMCCells(const Bitmap& picture, int cellHeight, const ConvertOptions& options,
                             PairSearch method) {
  if (cellHeight != 1 && cellHeight != 2 && cellHeight != 4)
    throw std::invalid_argument("ConvertMCCells: cells of 1, 2 or 4 lines");
  RequireScreenPicture(picture, ModeInfo(ModeOf(cellHeight)).title);
  return std::make_unique<MultiColorConversion>(picture, cellHeight, options)->run(options, method);
}

}  // namespace tavlin
