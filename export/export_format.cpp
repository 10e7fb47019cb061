#include "export/export_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#if TAVLIN_WITH_LIBSPECTRUM
#include "export/snapshot_file.h"
#include "export/spectrum_program.h"
#include "export/tape_file.h"
#endif
#include "screen/error.h"
#include "screen/file_save.h"
#include "screen/layout.h"
#include "screen/multicolor_layout.h"

namespace tavlin {

namespace {

constexpr std::array<ExportKindInfo, 6> kKinds = {{
    {ExportKind::Tap, "tap", "tape"},
    {ExportKind::Tzx, "tzx", "tape"},
    {ExportKind::Sna, "sna", "snapshot"},
    {ExportKind::Szx, "szx", "snapshot"},
    {ExportKind::Z80, "z80", "snapshot"},
    {ExportKind::Mlt, "mlt", "multicolour screen"},
}};

std::string ModeName(ScreenMode mode) {
  return mode == ScreenMode::DoubleMultiColor ? "Double MultiColor" : std::string(ModeInfo(mode).title);
}

std::string KindName(ExportKind kind) {
  const ExportKindInfo& info = ExportInfo(kind);
  return "." + std::string(info.extension) + " " + std::string(info.description);
}

std::vector<uint8_t> MltBytes(const tbytelist& screen) {
  const std::span<const uint8_t> bytes(screen.Data);
  std::vector<uint8_t> mlt = PlainToScreenOrder(bytes.first(kBitmapSize));
  mlt.insert(mlt.end(), bytes.begin() + kBitmapSize, bytes.end());
  return mlt;
}

}  // namespace

std::span<const ExportKindInfo> AllExportKinds() { return kKinds; }

const ExportKindInfo& ExportInfo(ExportKind kind) { return kKinds[size_t(kind)]; }

std::optional<ExportKind> ExportKindFromPath(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  if (extension.empty()) return std::nullopt;
  extension.erase(0, 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  for (const ExportKindInfo& info : kKinds)
    if (info.extension == extension) return info.kind;
  return std::nullopt;
}

std::string ExportRefusal(ScreenMode mode, ExportKind kind) {
  if (kind == ExportKind::Mlt)
    return mode == ScreenMode::MultiColor ? "" : "a .mlt file holds one MultiColor screen";
  if (!TAVLIN_WITH_LIBSPECTRUM) return "this build has no tapes and snapshots (libspectrum was not found)";
  if (mode == ScreenMode::DoubleMultiColor)
    return "no Spectrum-family machine shows two hi-colour screens in turn: the Timex TC2048 has room for one "
           "and cannot rewrite its 12288 bytes every frame";
  if (mode == ScreenMode::MultiColor && kind == ExportKind::Sna)
    return "only the Timex TC2048's hi-colour mode shows MultiColor, and a .sna snapshot cannot name that "
           "machine; use .szx or .z80";
  return "";
}

void CheckExportable(ScreenMode mode, ExportKind kind) {
  const std::string refusal = ExportRefusal(mode, kind);
  if (!refusal.empty()) throw Error("Cannot write " + ModeName(mode) + " as a " + KindName(kind) + ": " + refusal);
}

std::vector<uint8_t> ExportBytes(ScreenMode mode, const tbytelist& screen, ExportKind kind,
                                 [[maybe_unused]] const std::string& path) {
  CheckExportable(mode, kind);
  if (kind == ExportKind::Mlt) return MltBytes(screen);
#if TAVLIN_WITH_LIBSPECTRUM
  const SpectrumProgram program = BuildSpectrumProgram(mode, screen);
  switch (kind) {
    case ExportKind::Tap:
    case ExportKind::Tzx: {
      const std::string name = std::filesystem::path(path).stem().string();
      return BuildTape(program, name, kind == ExportKind::Tap ? TapeFormat::Tap : TapeFormat::Tzx);
    }
    case ExportKind::Sna: return BuildSnapshot(program, SnapshotFormat::Sna);
    case ExportKind::Szx: return BuildSnapshot(program, SnapshotFormat::Szx);
    case ExportKind::Z80: return BuildSnapshot(program, SnapshotFormat::Z80);
    case ExportKind::Mlt: break;
  }
#endif
  return {};
}

void SaveExport(ScreenMode mode, const tbytelist& screen, const std::string& path) {
  const std::optional<ExportKind> kind = ExportKindFromPath(path);
  if (!kind) throw Error("Cannot export to " + path + ": its extension names no export format");
  ReplaceFileAtomically(path, ExportBytes(mode, screen, *kind, path));
}

}  // namespace tavlin
