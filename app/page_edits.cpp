#include "app/page_edits.h"

#include <utility>

namespace tavlin {

void PageEdits::record(PageScreen before) {
  undo_.push_back(std::move(before));
  if (undo_.size() > kMostSteps) undo_.erase(undo_.begin());
  redo_.clear();
}

std::optional<PageScreen> PageEdits::undo(PageScreen now) {
  if (undo_.empty()) return std::nullopt;
  PageScreen earlier = std::move(undo_.back());
  undo_.pop_back();
  redo_.push_back(std::move(now));
  return earlier;
}

std::optional<PageScreen> PageEdits::redo(PageScreen now) {
  if (redo_.empty()) return std::nullopt;
  PageScreen later = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back(std::move(now));
  return later;
}

void PageEdits::clear() {
  undo_.clear();
  redo_.clear();
}

}  // namespace tavlin
