#pragma once
// The framing options of the commands that fit a picture: --framing
// width|whole|fill and --offset X,Y (with fill).
#include "cli/args.h"
#include "picture/fit.h"

namespace tavlin::cli {

inline constexpr const char* kFramingHelp =
    "  --framing width|whole|fill  how the picture meets 256x192: width scales it to\n"
    "                    256 wide, centred and cut at top and bottom (the default);\n"
    "                    whole fits all of it inside, black around; fill covers the\n"
    "                    screen, cutting the sides or the top and bottom\n"
    "  --offset X,Y      with fill: the top-left corner of the part shown, in the\n"
    "                    scaled picture's pixels (default: centred)\n";

// True, and steps past it, when the next item is a framing option.
bool TakeFramingOption(Args& args, FitOptions& options);
// A usage error when the options do not go together (an offset without fill).
void CheckFraming(const FitOptions& options);

}  // namespace tavlin::cli
