#pragma once
// The files a page's screen can be exported to, chosen by the output's
// extension: tapes and snapshots that show it on a Spectrum-family machine,
// and the multicolour screenshot layout emulators open.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/bytelist.h"
#include "screen/screen_mode.h"

namespace tavlin {

enum class ExportKind { Tap, Tzx, Sna, Szx, Z80, Mlt };

struct ExportKindInfo {
  ExportKind kind;
  std::string_view extension;    // without the dot
  std::string_view description;  // "tape", "snapshot", ...
};

std::span<const ExportKindInfo> AllExportKinds();
const ExportKindInfo& ExportInfo(ExportKind kind);
// By the path's extension, any letter case; nullopt for any other file.
std::optional<ExportKind> ExportKindFromPath(const std::string& path);

// Why `mode` cannot be exported exactly as `kind`; empty when it can.
std::string ExportRefusal(ScreenMode mode, ExportKind kind);
// Throws tavlin::Error "Cannot write MODE as a .EXT DESCRIPTION: REASON" when
// ExportRefusal gives a reason.
void CheckExportable(ScreenMode mode, ExportKind kind);

// The export's bytes; `screen` holds the mode's whole raw file and `path` is
// where it will be written (tapes take their program name from it). Refuses
// as CheckExportable does.
std::vector<uint8_t> ExportBytes(ScreenMode mode, const tbytelist& screen, ExportKind kind, const std::string& path);

// ExportBytes written to `path` (its extension gives the kind) through the
// atomic save: a refused or failed export leaves no file and an existing one as
// it was.
void SaveExport(ScreenMode mode, const tbytelist& screen, const std::string& path);

}  // namespace tavlin
