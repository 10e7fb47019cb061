#pragma once
// How `decode` and `convert --preview` draw a page: palette, renderer, scale,
// and the frames written beside the preview.
#include <optional>
#include <string>
#include <vector>

#include "cli/args.h"
#include "cli/output_file.h"
#include "screen/screen_bytes.h"
#include "screen/display_palette.h"
#include "screen/frame_render.h"
#include "screen/screen_mode.h"

namespace tavlin::cli {

extern const char* const kPreviewOptionsHelp;

struct PreviewOptions {
  std::optional<DisplayPalette> palette;  // Tavlin's own without --palette
  Rendering rendering;
  int scale = 1;
  bool frames = false;
  bool given = false;  // any of the options above appeared

  const DisplayPalette& chosenPalette() const { return palette ? *palette : TavlinPalette(); }
};

// Takes the next item when it is a preview option. A palette file is read at
// once, so a bad one stops the command before anything is written; `--palette
// help` lists the palettes and exits.
bool TakePreviewOption(Args& args, PreviewOptions& options);

// A frame number the mode does not have is a usage error, and so are --frames
// with the preview on standard output ("-"), which takes one file. A palette
// that the 3-Color preview does not use is warned of.
void CheckPreviewOptions(const PreviewOptions& options, ScreenMode mode, const std::string& path);

// out.png -> out-2.png; a name without extension gets the number at its end.
std::string FramePath(const std::string& path, int frame);

// `path` and, with --frames, the frames' files beside it; nothing when `path` is empty.
std::vector<std::string> PreviewPaths(ScreenMode mode, const std::string& path, const PreviewOptions& options);

// Adds the PNGs of PreviewPaths to `outputs`, so they are saved with the rest or not at all.
void AddPreviews(OutputGroup& outputs, ScreenMode mode, const ScreenBytes& bytes, const std::string& path,
                 const PreviewOptions& options);

}  // namespace tavlin::cli
