#pragma once
// The options of data exports (--split, --label, --layout), shared by export and convert.
#include <string>

#include "cli/args.h"
#include "export/export_format.h"

namespace tavlin::cli {

extern const char* const kExportOptionsHelp;

// True, having read it, when the next item is one of the options.
bool TakeExportOption(Args& args, ExportOptions& options);

// Usage errors for options that do not fit the mode or OUTPUT.
void CheckExportOptions(const ExportOptions& options, ScreenMode mode, const std::string& output);

}  // namespace tavlin::cli
