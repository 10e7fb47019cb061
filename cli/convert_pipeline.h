#pragma once
// One picture from file to Spectrum screen: load, fit, adjust, convert, save.
// The single-file and the folder forms of `convert` share it.
#include <functional>
#include <optional>
#include <string>

#include "base/file_save.h"
#include "cli/buffer_options.h"
#include "cli/keep_option.h"
#include "cli/load_warnings.h"
#include "cli/method_options.h"
#include "cli/preview_options.h"
#include "cli/timings.h"
#include "convert/convert_options.h"
#include "export/export_format.h"
#include "picture/adjust_chain.h"
#include "picture/fit.h"
#include "screen/screen_mode.h"

namespace tavlin::cli {

struct ConvertSettings {
  ScreenMode mode = ScreenMode::Normal;
  bool hobeta = false;
  bool asIs = false;  // the input is a 256x192 picture used without fitting
  FitOptions framing;
  bool strict = false;  // damage a reader survived fails the picture
  int top = 75;
  int depth = kDefaultDepth;  // bits per pixel of the pixel buffers
  DitherMode dither = DitherMode::Stucki;
  MethodOptions method;  // --method and the fine method's options
  std::optional<Adjustments> adjustments;
  std::string inputFormat;  // for standard input: the picture's extension; empty: its signature decides
  PreviewOptions preview;  // how a preview is drawn
  ExportOptions exporting; // for an OUTPUT that is an export, or --split
  std::string paletteOut;  // Layer 2: a palette chosen for the picture, written here as .nxp; empty: the default
  std::optional<KeepSource> keep;  // --keep: the screen whose kept cells the conversion keeps
};

// Whether `output` (with `settings`) is an export rather than a screen file.
bool IsExportOutput(const ConvertSettings& settings, const std::string& output);

// `input` empty: the built-in sample picture; "-" standard input. `output` "-":
// standard output. `preview` empty: no preview; "-" standard output. What the
// load survived goes to `warn` (see TellWarnings). The screen and the preview
// are saved together or not at all, and with --keep the marks file beside
// `output` (none on standard output). `saving`, when given, is called once the
// outputs are made, before they are saved: from there on the work waits for
// the disk rather than a processor. With `folderSyncs`, the outputs' folders
// are synced by it, later, rather than after this picture. Throws
// tavlin::Error naming the file and the reason, Interrupted when a signal
// stops the work between two steps.
void ConvertPicture(const ConvertSettings& settings, const std::string& input, const std::string& output,
                    const std::string& preview, int threads, const Timings& timings, const WarningSink& warn,
                    const std::function<void()>& saving = {}, FolderSyncs* folderSyncs = nullptr);

}  // namespace tavlin::cli
