#include "cli/preview_options.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "cli/console.h"
#include "cli/preview_file.h"
#include "cli/standard_streams.h"
#include "screen/frame.h"
#include "screen/palette_file.h"
#include "screen/palette_screen.h"
#include "screen/screen_decode.h"

namespace tavlin::cli {

const char* const kPreviewOptionsHelp =
    "  --palette NAME|FILE  the colours of the sixteen Spectrum colours: tavlin\n"
    "                    (default), an emulator's ('--palette help' lists them) or a\n"
    "                    file of 16 lines RRGGBB: black, blue, red, magenta, green,\n"
    "                    cyan, yellow, white, then their bright forms; blank lines\n"
    "                    and '#' comments are skipped\n"
    "  --render preview|linear|frame:N  preview (default): as the page shows it\n"
    "                    (3-Color: each plane's channel fully on, whatever the\n"
    "                    palette); linear: the frames mixed in linear light, as a\n"
    "                    monitor showing them in turn mixes them; frame:N: frame N\n"
    "                    alone (GigaScreen and Double MC have 2, 3-Color 3: R, G, B)\n"
    "  --scale N         each pixel N x N (1..16, default 1)\n"
    "  --frames          also write each frame beside the preview, numbered before\n"
    "                    the extension: out.png gives out-1.png, out-2.png ...\n"
    "  An animated PNG (--apng) is not offered: Debian 12's libpng has no APNG\n"
    "  support; --frames writes the frames as separate PNG files instead.\n";

namespace {

void ListPalettes() {
  std::puts("Palettes for --palette (or give the path of a palette file):");
  for (const DisplayPalette& p : BuiltInPalettes()) std::printf("  %-13s %s\n", p.name.c_str(), p.origin.c_str());
  std::exit(0);
}

}  // namespace

bool TakePreviewOption(Args& args, PreviewOptions& o) {
  if (auto v = args.value("--palette")) {
    if (*v == "help") ListPalettes();
    o.palette = ChoosePalette(*v);
  } else if (auto v = args.value("--render")) {
    const std::optional<Rendering> r = ParseRendering(*v);
    if (!r) throw UsageError("--render takes preview, linear or frame:N, not '" + *v + "'");
    o.rendering = *r;
  } else if (auto v = args.value("--scale")) {
    o.scale = ParseInt(*v, "--scale", 1, 16);
  } else if (args.flag("--frames")) {
    o.frames = true;
  } else if (args.flag("--apng")) {
    throw UsageError("--apng is not available: Debian 12's libpng has no APNG support; --frames writes the frames");
  } else {
    return false;
  }
  o.given = true;
  return true;
}

void CheckPreviewOptions(const PreviewOptions& o, ScreenMode mode, const std::string& path) {
  if (o.frames && IsStandardStream(path)) throw UsageError("--frames writes files beside the preview: give it a file name, not - (standard output)");
  const int count = FrameCount(mode);
  if (o.rendering.kind == RenderKind::Frame && o.rendering.frame > count)
    throw UsageError("--render " + RenderingName(o.rendering) + ": " + std::string(ModeInfo(mode).title) + " has " +
                     std::to_string(count) + (count == 1 ? " frame" : " frames"));
  // A warning, not a refusal: a script may give one palette for screens of every mode.
  if (o.palette && !o.frames && mode == ScreenMode::ThreeColor && o.rendering.kind == RenderKind::Preview)
    TheConsole().warning("--palette does not change a 3-Color preview, which shows each plane's channel fully on; "
                         "--render linear or frame:N draw with the palette");
}

std::string FramePath(const std::string& path, int frame) {
  std::filesystem::path p(path);
  const std::string extension = p.extension().string();
  p.replace_filename(p.stem().string() + "-" + std::to_string(frame) + extension);
  return p.string();
}

std::vector<std::string> PreviewPaths(ScreenMode mode, const std::string& path, const PreviewOptions& o) {
  if (path.empty()) return {};
  std::vector<std::string> paths = {path};
  if (o.frames)
    for (int f = 1; f <= FrameCount(mode); ++f) paths.push_back(FramePath(path, f));
  return paths;
}

void AddPreviews(OutputGroup& outputs, ScreenMode mode, const ScreenBytes& bytes, const std::string& path,
                 const PreviewOptions& o) {
  const std::vector<std::string> paths = PreviewPaths(mode, path, o);
  // One frame in colours of the screen's own: every drawing of it is the same.
  if (HasOwnPalette(mode)) {
    const Bitmap shown = Enlarged(DecodeScreen(mode, bytes), o.scale);
    for (const std::string& p : paths) outputs.add(p, EncodePreview(shown, p));
    return;
  }
  const std::vector<Frame> frames = DecodeFrames(mode, bytes);
  const DisplayPalette& palette = o.chosenPalette();
  for (size_t i = 0; i < paths.size(); ++i) {
    // The first is the preview, then frame 1, 2, ...
    const Rendering rendering = i == 0 ? o.rendering : Rendering{RenderKind::Frame, int(i)};
    outputs.add(paths[i], EncodePreview(Enlarged(RenderFrames(mode, frames, rendering, palette), o.scale), paths[i]));
  }
}

}  // namespace tavlin::cli
