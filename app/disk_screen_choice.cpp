#include "app/disk_screen_choice.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

#include "app/utf8_text.h"
#include "base/error.h"
#include "screen/screen_file.h"

namespace tavlin {

namespace {

bool Fits(const DiskFile& file, ScreenMode mode) { return file.length == ModeInfo(mode).rawSize; }

// "PIC.C (6144 bytes), LOADER.B (120 bytes)", for the refusal.
QString FileList(const DiskFileRequest& list) {
  QStringList files;
  for (const DiskFileRow& row : list.rows)
    files << QCoreApplication::translate("tavlin::DiskFileDialog", "%1 (%2 bytes)").arg(row.name, row.length);
  return files.isEmpty() ? QCoreApplication::translate("tavlin::DiskFileDialog", "no files")
                         : files.join(QStringLiteral(", "));
}

}  // namespace

DiskFileRequest PageDiskFileList(const DiskImage& image, ScreenMode mode, const QString& imagePath) {
  const ScreenModeInfo& info = ModeInfo(mode);
  const QString name = QFileInfo(imagePath).fileName();
  DiskFileRequest request;
  request.title = QCoreApplication::translate("tavlin::DiskFileDialog", "Load a screen from %1").arg(name);
  request.prompt = QCoreApplication::translate("tavlin::DiskFileDialog",
                                               "Choose the %1 screen to load from %2. Only files of %3 bytes hold "
                                               "one; the others are dimmed.")
                       .arg(Utf8Text(info.title), name, QString::number(info.rawSize));
  for (int i = 0; i < int(image.files.size()); ++i) {
    const DiskFile& f = image.files[size_t(i)];
    if (f.deleted) continue;
    DiskFileRow row{QString::fromStdString(f.displayName()), QString::number(f.start), QString::number(f.length), {},
                    Fits(f, mode), i};
    if (const auto fitted = ModeFromRawSize(f.length))
      row.mode = Utf8Text(ModeInfo(*fitted).title) + QStringLiteral(" (") + Utf8Text(ModeInfo(*fitted).name) + u')';
    request.rows.push_back(row);
  }
  std::stable_partition(request.rows.begin(), request.rows.end(), [](const DiskFileRow& row) { return row.fits; });
  return request;
}

const DiskFile* ChoosePageDiskFile(Dialogs& dialogs, QWidget* parent, const DiskImage& image, ScreenMode mode,
                                   const QString& imagePath) {
  const DiskFileRequest list = PageDiskFileList(image, mode, imagePath);
  const auto fitting =
      std::count_if(list.rows.begin(), list.rows.end(), [](const DiskFileRow& row) { return row.fits; });
  if (fitting == 0)
    throw Error(QCoreApplication::translate("tavlin::DiskFileDialog",
                                            "Cannot load a %1 screen from %2: none of its files is %3 bytes long; "
                                            "it holds %4.")
                    .arg(Utf8Text(ModeInfo(mode).title), imagePath, QString::number(ModeInfo(mode).rawSize), FileList(list))
                    .toStdString());
  if (fitting == 1) return &image.files[size_t(list.rows.front().file)];
  const std::optional<int> row = dialogs.chooseDiskFile(parent, list);
  if (!row || *row < 0 || *row >= int(list.rows.size()) || !list.rows[size_t(*row)].fits) return nullptr;
  return &image.files[size_t(list.rows[size_t(*row)].file)];
}

}  // namespace tavlin
