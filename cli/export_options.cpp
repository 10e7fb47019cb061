#include "cli/export_options.h"

#include "export/data_source.h"

namespace tavlin::cli {

const char* const kExportOptionsHelp =
    "Data for builds: an OUTPUT ending in .asm or .s is assembler source (pasmo,\n"
    "sjasmplus, z88dk), .h or .c a C header; both name each part LABEL_bitmap,\n"
    "LABEL_attrs (a second screen's LABEL_2_bitmap, LABEL_2_attrs; 3-Color LABEL_red,\n"
    "LABEL_green, LABEL_blue).\n"
    "  --split           write the parts as raw files beside OUTPUT instead, named after\n"
    "                    it without its extension: NAME.bitmap.bin, NAME.attrs.bin ...\n"
    "  --label NAME      the label the parts' names start with (default: from OUTPUT)\n"
    "  --layout screen|linear  MultiColor lines in the screen's order or top to bottom\n"
    "                    (default: linear, as in the .mc file)\n";

bool TakeExportOption(Args& args, ExportOptions& options) {
  if (args.flag("--split")) {
    options.split = true;
  } else if (auto v = args.value("--label")) {
    if (!IsDataLabel(*v)) throw UsageError("--label takes a name of ASCII letters, digits and _ starting with a letter, not '" + *v + "'");
    options.label = *v;
  } else if (auto v = args.value("--layout")) {
    if (*v == "screen")
      options.layout = DataLayout::Screen;
    else if (*v == "linear")
      options.layout = DataLayout::Linear;
    else
      throw UsageError("--layout takes screen or linear, not '" + *v + "'");
  } else {
    return false;
  }
  return true;
}

void CheckExportOptions(const ExportOptions& options, ScreenMode mode, const std::string& output) {
  if (options.layout && !HasDataLayout(mode))
    throw UsageError("--layout goes with MultiColor and Double MultiColor data");
  const std::optional<ExportKind> kind = ExportKindFromPath(output);
  const bool data = options.split || (kind && IsDataExport(*kind));
  if (!data && (options.layout || !options.label.empty()))
    throw UsageError("--label and --layout go with .asm, .s, .h or .c data or --split, not with " + output);
  if (options.split && !options.label.empty()) throw UsageError("--split writes raw parts, which have no labels");
}

}  // namespace tavlin::cli
