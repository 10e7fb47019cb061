#pragma once
// The five pages' modes by their command-line names: the parameters of the
// tests that run every page's converter.
#include <ostream>

#include "screen/screen_mode.h"

namespace tavlin::test {

struct PageMode {
  ScreenMode mode;
  const char* name;
};

inline constexpr PageMode kPageModes[] = {{ScreenMode::Normal, "ns"},
                                          {ScreenMode::MultiColor, "mc"},
                                          {ScreenMode::GigaScreen, "gs"},
                                          {ScreenMode::DoubleMultiColor, "mcx"},
                                          {ScreenMode::ThreeColor, "3c"}};

inline void PrintTo(const PageMode& mode, std::ostream* os) { *os << mode.name; }

}  // namespace tavlin::test
