#include "app/page_edits.h"

#include <utility>

namespace tavlin {

void PageEdits::record(PageScreen before) {
  undo_.push_back(std::move(before));
  if (undo_.size() > kMostSteps) undo_.erase(undo_.begin());
  redo_.clear();
}

namespace {

// The newest step of `from` in place of `now`, which goes onto `to`.
std::optional<PageScreen> Step(std::vector<PageScreen>& from, std::vector<PageScreen>& to, PageScreen now) {
  if (from.empty()) return std::nullopt;
  PageScreen step = std::move(from.back());
  from.pop_back();
  to.push_back(std::move(now));
  return step;
}

}  // namespace

std::optional<PageScreen> PageEdits::undo(PageScreen now) { return Step(undo_, redo_, std::move(now)); }

std::optional<PageScreen> PageEdits::redo(PageScreen now) { return Step(redo_, undo_, std::move(now)); }

void PageEdits::clear() {
  undo_.clear();
  redo_.clear();
}

}  // namespace tavlin
