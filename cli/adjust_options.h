#pragma once
// The colour adjustment options shared by the commands that make a working
// picture: --contrast R,G,B and --bright R,G,B (each -128..128),
// --saturation S and --addition A (each -255..255).
#include <optional>

#include "cli/args.h"
#include "picture/adjust_chain.h"
#include "screen/bitmap.h"

namespace tavlin::cli {

inline constexpr const char* kAdjustmentHelp =
    "  --contrast R,G,B  contrast of red, green and blue, each -128..128 (default 0,0,0)\n"
    "  --bright R,G,B    brightness of red, green and blue, each -128..128 (default 0,0,0)\n"
    "  --saturation S    saturation -255..255 (default 255)\n"
    "  --addition A      added to every channel, -255..255 (default 0)\n"
    "                    with any of these the whole adjustment chain runs, the\n"
    "                    others at their defaults; without them the picture is\n"
    "                    used unadjusted\n";

// True, and steps past it, when the next item is an adjustment option; its
// value goes into `values`, which holds the start values for the rest once any
// adjustment option was given. Out-of-range values are usage errors.
bool TakeAdjustmentOption(Args& args, std::optional<Adjustments>& values);

// The working picture: `picture` itself when no adjustment option was given,
// else the adjusted picture in a pixel buffer of `depth` bits.
Bitmap ApplyAdjustmentOptions(const Bitmap& picture, const std::optional<Adjustments>& values, int depth);

}  // namespace tavlin::cli
