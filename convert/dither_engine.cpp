#include "convert/dither_engine.h"

#include <stdexcept>

namespace tavlin {

TruncatingDivider::TruncatingDivider(int32_t divisor) : divisor_(divisor) {
  if (divisor < 1 || divisor > 4096) throw std::invalid_argument("dithering: divisor out of range");
  reciprocal_ = ((uint64_t(1) << 32) + uint64_t(divisor) - 1) / uint64_t(divisor);
}

const ErrorKernel* KernelOf(DitherMode mode) {
  switch (mode) {
    case DitherMode::FloydSteinberg:
      return &Kernel(KernelKind::FloydSteinberg);
    case DitherMode::Stucki:
      return &Kernel(KernelKind::Stucki);
    case DitherMode::Nearest:
      break;
  }
  return nullptr;
}

DiffusionState::DiffusionState(int32_t width, const ErrorKernel* kernel)
    : width_(width), divide_(kernel ? kernel->divisor : 1) {
  if (!kernel) return;
  for (size_t dy = 0; dy <= size_t(kernel->reach); ++dy)
    for (size_t i = 0; i < kernel->weights[dy].size(); ++i)
      if (kernel->weights[dy][i] != 0) shares_.push_back({dy, int32_t(i) - 2 + kMargin, kernel->weights[dy][i]});
  const Accumulator row(size_t(std::max(width_, 0) + 2 * kMargin), 0);
  for (std::vector<Accumulator>& channel : rows_) channel.assign(size_t(kernel->reach) + 1, row);
}

void DiffusionState::nextRow() {
  // The finished row's accumulator, zeroed, becomes the last one.
  if (!plain())
    for (size_t c = 0; c < channels(); ++c) {
      std::vector<Accumulator>& rows = rows_[c];
      std::fill(rows.front().begin(), rows.front().end(), 0);
      std::rotate(rows.begin(), rows.begin() + 1, rows.end());
    }
  // The shares' columns turn with the direction.
  for (Share& s : shares_) s.offset = 2 * kMargin - s.offset;
  direction_ = -direction_;
  column_ = direction_ > 0 ? 0 : width_ - 1;
}

void DiffusionState::unshare() {
  if (!shared_) return;
  rows_[1] = rows_[2] = rows_[0];
  shared_ = false;
}

}  // namespace tavlin
