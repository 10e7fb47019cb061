#include "screen/disk_screen.h"

#include <filesystem>

#include "base/error.h"
#include "base/file_io.h"
#include "screen/hobeta.h"
#include "base/no_case.h"

namespace tavlin {

namespace {

constexpr uint16_t kScreenStart = 16384;  // where LOAD "name" CODE puts a screen

std::string FileList(const DiskImage& image) {
  std::string list;
  for (const DiskFile& f : image.files) {
    if (f.deleted) continue;
    list += (list.empty() ? "" : ", ") + f.displayName() + " (" + std::to_string(f.length) + " bytes)";
  }
  return list.empty() ? "no files" : list;
}

}  // namespace

std::optional<DiskFilePath> SplitDiskFilePath(const std::string& path) {
  if (DiskFormatFromPath(path)) return DiskFilePath{path, "", 'C'};
  for (size_t colon = path.find(':'); colon != std::string::npos; colon = path.find(':', colon + 1)) {
    const std::string image = path.substr(0, colon);
    if (!DiskFormatFromPath(image)) continue;
    const std::string file = path.substr(colon + 1);
    const size_t dot = file.rfind('.');
    // The type is one character after the last dot; a name without one is code.
    if (dot != std::string::npos && dot + 2 == file.size()) return DiskFilePath{image, file.substr(0, dot), file[dot + 1]};
    return DiskFilePath{image, file, 'C'};
  }
  return std::nullopt;
}

DiskImage ReadDiskImageFile(const std::string& path) {
  const auto format = DiskFormatFromPath(path);
  if (!format) throw Error("Cannot read " + path + ": it is not a .trd or .scl disk image");
  return ReadDiskImage(ReadWholeFile(path, size_t(kMaxDiskImageSize)), *format, path);
}

const DiskFile& DiskScreenFile(const DiskImage& image, const DiskFilePath& at) {
  if (!at.name.empty()) {
    if (const DiskFile* f = FindDiskFile(image, at.name, at.type)) return *f;
    throw Error("Cannot find " + at.name + "." + at.type + " on " + at.image + ": it holds " + FileList(image));
  }
  const DiskFile* only = nullptr;
  int screens = 0;
  for (const DiskFile& f : image.files)
    if (!f.deleted && ModeFromRawSize(f.length)) {
      only = &f;
      ++screens;
    }
  if (screens == 1) return *only;
  throw Error("Cannot tell which file of " + at.image + " to read (" + std::to_string(screens) +
              " are the size of a screen): it holds " + FileList(image) + "; name one as " + at.image + ":NAME.C");
}

ScreenMode DiskScreenMode(const DiskFile& file, const std::string& where) {
  if (const auto mode = ModeFromRawSize(file.length)) return *mode;
  throw Error("Cannot tell the screen mode of " + where + ": its " + std::to_string(file.length) +
              " bytes fit no mode; give --mode");
}

LoadedScreen LoadDiskScreen(const DiskImage& image, const DiskFile& file, ScreenMode mode) {
  const std::vector<uint8_t> data = DiskFileData(image, file);
  LoadedScreen loaded = LoadScreenBytes(data.data(), data.size(), mode, false);
  loaded.fileSize = int64_t(data.size());
  loaded.bytesIgnored = std::max<int64_t>(0, int64_t(data.size()) - loaded.bytesNeeded);
  return loaded;
}

DiskFile ScreenDiskEntry(const DiskFilePath& at, const std::string& sourcePath) {
  const std::string base = at.name.empty() ? std::filesystem::path(sourcePath).stem().string() : at.name;
  ScreenBytes header;
  BuildHobetaHeader(base + ".C", 0, header);
  DiskFile entry;
  entry.name.assign(header.begin(), header.begin() + kTrdosNameSize);
  entry.type = at.type;
  entry.start = kScreenStart;
  return entry;
}

std::vector<uint8_t> DiskImageWithFile(const DiskFilePath& at, const DiskFile& entry,
                                       const std::vector<uint8_t>& screen, bool replace) {
  const auto format = DiskFormatFromPath(at.image);
  if (!format) throw Error("Cannot write " + at.image + ": it is not a .trd or .scl disk image");
  if (KindOf(at.image) == FileKind::Missing) {
    const DiskImage blank = ReadDiskImage(
        BlankDiskImage(*format, std::filesystem::path(at.image).stem().string()), *format, at.image);
    return AddDiskFile(blank, entry, screen, replace, at.image);
  }
  return AddDiskFile(ReadDiskImageFile(at.image), entry, screen, replace, at.image);
}

std::vector<std::string> DiskCatalogueLines(const DiskImage& image) {
  std::vector<std::string> lines;
  for (const DiskFile& f : image.files) {
    std::string line = f.displayName();
    line.resize(std::max<size_t>(line.size() + 1, 12), ' ');
    line += std::to_string(f.start) + "  " + std::to_string(f.length) + " bytes  " + std::to_string(f.sectors) +
            " sectors";
    if (f.deleted)
      line += "  deleted";
    else if (const auto mode = ModeFromRawSize(f.length))
      line += "  " + std::string(ModeInfo(*mode).title) + " (" + std::string(ModeInfo(*mode).name) + ")";
    lines.push_back(line);
  }
  return lines;
}

}  // namespace tavlin
