#include "cli/method_options.h"

#include "cli/buffer_options.h"

namespace tavlin::cli {

const char* const kBlendHelp =
    "  --blend light|value  how a display showing two frames in turn mixes them\n"
    "                    (gs, mcx): light (default), as a monitor and the eye do;\n"
    "                    value: their 8-bit levels averaged, as some emulators do\n";

const char* const kMethodOptionsHelp =
    "  --method classic|fine  classic (default): the original converters, exact to\n"
    "                    the byte; fine: every legal colour choice of each cell tried\n"
    "                    in linear light and judged as the eye sees the picture from\n"
    "                    a little way off, for the display --palette gives\n"
    "  --dither NAME     with --method fine, every mode: floyd-steinberg (default),\n"
    "                    atkinson, sierra, jarvis, stucki, burkes, bayer4, bayer8,\n"
    "                    blue-noise or none\n"
    "  --dither-strength N  with --method fine: 0..100 of the error spread, or of\n"
    "                    the ordered pattern's depth (default 100)\n"
    "  --flicker N       with --method fine, gs and mcx: 0..100, what flicker costs\n"
    "                    against accuracy (default 20)\n";

BlendModel ParseBlend(const std::string& name) {
  if (name == "light") return BlendModel::Light;
  if (name == "value") return BlendModel::Value;
  throw UsageError("--blend takes light or value, not '" + name + "'");
}

bool TakeMethodOption(Args& args, MethodOptions& o) {
  if (auto v = args.value("--method")) {
    if (*v == "classic") o.method = ConvertMethod::Classic;
    else if (*v == "fine") o.method = ConvertMethod::Fine;
    else throw UsageError("--method takes classic or fine, not '" + *v + "'");
    return true;
  }
  if (auto v = args.value("--dither")) {
    o.dither = *v;
    return true;
  }
  if (auto v = args.value("--blend")) {
    o.fine.blend = ParseBlend(*v);
  } else if (auto v = args.value("--flicker")) {
    o.fine.flicker = ParseInt(*v, "--flicker", 0, 100);
  } else if (auto v = args.value("--dither-strength")) {
    o.fine.strength = ParseInt(*v, "--dither-strength", 0, 100);
  } else {
    return false;
  }
  o.fineGiven = true;
  return true;
}

void ResolveMethodOptions(MethodOptions& o, DitherMode& classicDither) {
  if (o.method == ConvertMethod::Classic) {
    if (o.fineGiven) throw UsageError("--blend, --flicker and --dither-strength go with --method fine");
    if (o.dither) classicDither = ParseDitherMode(*o.dither);
    return;
  }
  if (!o.dither) return;
  const std::optional<FineDither> d = FineDitherFromName(*o.dither);
  if (!d) {
    std::string names;
    for (const FineDitherInfo& info : FineDithers()) names += (names.empty() ? "" : ", ") + std::string(info.name);
    throw UsageError("unknown dither '" + *o.dither + "' for --method fine (use " + names + ")");
  }
  o.fine.dither = *d;
}

}  // namespace tavlin::cli
