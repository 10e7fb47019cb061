#pragma once
// The files a page's screen can be exported to, chosen by the output's
// extension: tapes and snapshots that show it on a Spectrum-family machine,
// the multicolour screenshot layout emulators open, and assembler or C data
// for builds; or its parts as raw files of their own.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/data_parts.h"
#include "screen/screen_bytes.h"
#include "screen/screen_mode.h"

namespace tavlin {

enum class ExportKind { Tap, Tzx, Sna, Szx, Z80, Mlt, Assembler, CHeader };

struct ExportKindInfo {
  ExportKind kind;
  std::string_view extensions;   // without the dot, ';'-separated, the usual one first
  std::string_view description;  // "tape", "snapshot", ...
  std::string_view title;        // for a file dialog's filter: "TAP tape"
};

std::span<const ExportKindInfo> AllExportKinds();
const ExportKindInfo& ExportInfo(ExportKind kind);
// By the path's extension, any letter case; nullopt for any other file.
std::optional<ExportKind> ExportKindFromPath(const std::string& path);
// Assembler source and C headers: the screen's parts as data.
bool IsDataExport(ExportKind kind);

// Why `mode` cannot be exported exactly as `kind`; empty when it can.
std::string ExportRefusal(ScreenMode mode, ExportKind kind);
// Throws tavlin::Error "Cannot write MODE as a .EXT DESCRIPTION: REASON" when
// ExportRefusal gives a reason.
void CheckExportable(ScreenMode mode, ExportKind kind);

struct ExportOptions {
  std::string label;                 // data: the name the parts' names start with; empty: from the path
  std::optional<DataLayout> layout;  // MultiColor data: nullopt for the .mc file's own
  bool split = false;                // the parts as raw files beside the path, instead of the path
};

// The export's bytes; `screen` holds the mode's whole raw file and `path` is
// where it will be written (tapes and data take their names from it). Refuses
// as CheckExportable does.
std::vector<uint8_t> ExportBytes(ScreenMode mode, const ScreenBytes& screen, ExportKind kind, const std::string& path,
                                 const ExportOptions& options = {});

// The files an export writes: `path`, or with `split` its parts beside it,
// named after it without its extension (pic.bitmap.bin, pic.attrs.bin, pic.2.bitmap.bin ...).
std::vector<std::string> ExportPaths(ScreenMode mode, const std::string& path, const ExportOptions& options);

struct ExportFile {
  std::string path;
  std::vector<uint8_t> bytes;
};

// What an export writes, in ExportPaths' order, for the caller to save as one
// group. Without `split` the path's extension gives the kind (tavlin::Error
// when it names none); refuses as CheckExportable does.
std::vector<ExportFile> ExportFiles(ScreenMode mode, const ScreenBytes& screen, const std::string& path,
                                    const ExportOptions& options);

}  // namespace tavlin
