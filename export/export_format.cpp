#include "export/export_format.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "export/data_source.h"
#if TAVLIN_WITH_LIBSPECTRUM
#include "export/snapshot_file.h"
#include "export/spectrum_program.h"
#include "export/tape_file.h"
#endif
#include "base/error.h"
#include "screen/layout.h"
#include "screen/multicolor_layout.h"
#include "base/no_case.h"

namespace tavlin {

namespace {

constexpr std::array<ExportKindInfo, 8> kKinds = {{
    {ExportKind::Tap, "tap", "tape", "TAP tape"},
    {ExportKind::Tzx, "tzx", "tape", "TZX tape"},
    {ExportKind::Sna, "sna", "snapshot", "SNA snapshot"},
    {ExportKind::Szx, "szx", "snapshot", "SZX snapshot"},
    {ExportKind::Z80, "z80", "snapshot", "Z80 snapshot"},
    {ExportKind::Mlt, "mlt", "multicolour screen", "MLT multicolour screen"},
    {ExportKind::Assembler, "asm;s", "assembler source", "Assembler source"},
    {ExportKind::CHeader, "h;c", "C header", "C header"},
}};

bool ListHas(std::string_view list, std::string_view item) {
  while (!list.empty()) {
    const size_t end = std::min(list.find(';'), list.size());
    if (list.substr(0, end) == item) return true;
    list.remove_prefix(std::min(end + 1, list.size()));
  }
  return false;
}

// The path without its extension, which split parts and data labels are named after.
std::filesystem::path Stem(const std::string& path) {
  std::filesystem::path stem(path);
  return stem.replace_extension();
}

std::string ModeName(ScreenMode mode) {
  return mode == ScreenMode::DoubleMultiColor ? "Double MultiColor" : std::string(ModeInfo(mode).title);
}

std::string KindName(ExportKind kind) {
  const ExportKindInfo& info = ExportInfo(kind);
  return "." + std::string(info.extensions.substr(0, info.extensions.find(';'))) + " " + std::string(info.description);
}

std::vector<uint8_t> MltBytes(const ScreenBytes& screen) {
  const std::span<const uint8_t> bytes(screen);
  std::vector<uint8_t> mlt = PlainToScreenOrder(bytes.first(kBitmapSize));
  mlt.insert(mlt.end(), bytes.begin() + kBitmapSize, bytes.end());
  return mlt;
}

}  // namespace

std::span<const ExportKindInfo> AllExportKinds() { return kKinds; }

const ExportKindInfo& ExportInfo(ExportKind kind) { return kKinds[size_t(kind)]; }

std::optional<ExportKind> ExportKindFromPath(const std::string& path) {
  const std::string extension = LowerCase(std::filesystem::path(path).extension().string());
  if (extension.empty()) return std::nullopt;
  for (const ExportKindInfo& info : kKinds)
    if (ListHas(info.extensions, std::string_view(extension).substr(1))) return info.kind;
  return std::nullopt;
}

bool IsDataExport(ExportKind kind) { return kind == ExportKind::Assembler || kind == ExportKind::CHeader; }

std::string ExportRefusal(ScreenMode mode, ExportKind kind) {
  if (IsDataExport(kind)) return "";
  if (kind == ExportKind::Mlt)
    return mode == ScreenMode::MultiColor ? "" : "a .mlt file holds one MultiColor screen";
  if (!TAVLIN_WITH_LIBSPECTRUM) return "this build has no tapes and snapshots (libspectrum was not found)";
  if (mode == ScreenMode::DoubleMultiColor)
    return "no Spectrum-family machine shows two hi-colour screens in turn: the Timex TC2048 has room for one "
           "and cannot rewrite its 12288 bytes every frame";
  if (mode == ScreenMode::Layer2)
    return "no emulator of the ZX Spectrum Next is supported here to check one; the .nxi and .nxp files are the "
           "Next's own";
  if (mode == ScreenMode::MultiColor && kind == ExportKind::Sna)
    return "only the Timex TC2048's hi-colour mode shows MultiColor, and a .sna snapshot cannot name that "
           "machine; use .szx or .z80";
  if (mode == ScreenMode::UlaPlus && (kind == ExportKind::Sna || kind == ExportKind::Z80))
    return "of the snapshots only a .szx holds the ULAplus palette; use .szx, or a tape";
  if (mode == ScreenMode::TimexHires && kind == ExportKind::Sna)
    return "only the Timex TC2048 shows hi-res, and a .sna snapshot cannot name that machine; use .szx or .z80";
  if (mode == ScreenMode::MultiColor2)
    return "its attributes change every two lines, and the Pentagon 128 has too little time between a cell's "
           "last line and the next cell's first to rewrite a row of 32 attributes; export .asm or .h data "
           "for a multicolour engine";
  return "";
}

void CheckExportable(ScreenMode mode, ExportKind kind) {
  const std::string refusal = ExportRefusal(mode, kind);
  if (!refusal.empty()) throw Error("Cannot write " + ModeName(mode) + " as a " + KindName(kind) + ": " + refusal);
}

std::vector<uint8_t> ExportBytes(ScreenMode mode, const ScreenBytes& screen, ExportKind kind, const std::string& path,
                                 const ExportOptions& options) {
  CheckExportable(mode, kind);
  if (kind == ExportKind::Mlt) return MltBytes(screen);
  if (IsDataExport(kind)) {
    const std::vector<DataPart> parts = ScreenParts(mode, screen, options.layout);
    const std::string label = options.label.empty() ? DataLabel(Stem(path).filename().string()) : options.label;
    const std::string source = kind == ExportKind::Assembler ? AssemblerSource(ModeName(mode), parts, label)
                                                             : CHeaderSource(ModeName(mode), parts, label);
    return std::vector<uint8_t>(source.begin(), source.end());
  }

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
    case ExportKind::Mlt:
    case ExportKind::Assembler:
    case ExportKind::CHeader: break;
  }
#endif
  return {};
}

std::vector<std::string> ExportPaths(ScreenMode mode, const std::string& path, const ExportOptions& options) {
  if (!options.split) return {path};
  std::vector<std::string> paths;
  for (std::string name : PartNames(mode)) {
    std::replace(name.begin(), name.end(), '_', '.');
    paths.push_back(Stem(path).string() + PartFileSuffix(mode, name));
  }
  return paths;
}

std::vector<ExportFile> ExportFiles(ScreenMode mode, const ScreenBytes& screen, const std::string& path,
                                    const ExportOptions& options) {
  std::vector<ExportFile> files;
  if (options.split) {
    const std::vector<std::string> paths = ExportPaths(mode, path, options);
    std::vector<DataPart> parts = ScreenParts(mode, screen, options.layout);
    for (size_t i = 0; i < parts.size(); ++i) files.push_back({paths[i], std::move(parts[i].bytes)});
    return files;
  }
  const std::optional<ExportKind> kind = ExportKindFromPath(path);
  if (!kind) throw Error("Cannot export to " + path + ": its extension names no export format");
  files.push_back({path, ExportBytes(mode, screen, *kind, path, options)});
  return files;
}

}  // namespace tavlin
