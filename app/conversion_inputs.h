#pragma once
// What a page's conversion is made from.
#include <array>
#include <optional>

#include "convert/convert_options.h"

namespace tavlin {

struct ConversionInputs {
  unsigned picture;                           // which loaded picture; 0 the sample
  std::optional<std::array<int, 8>> sliders;  // none: the picture as loaded
  int option;                                 // the page's own option (ScreenPage::option)
  ConvertMethod method = ConvertMethod::Classic;
  bool operator==(const ConversionInputs&) const = default;
};

}  // namespace tavlin
