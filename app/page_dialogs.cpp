#include "app/page_dialogs.h"

#include <QCoreApplication>

#include "picture/loader/picture_loader.h"

namespace tavlin {

namespace {

FileDialogRequest PageDialog(ScreenMode mode, const QString& title, const QString& filterText) {
  // The mode's first raw extension is its default.
  const QString extensions = QString::fromUtf8(ModeInfo(mode).extensions.data(), ModeInfo(mode).extensions.size());
  return {title, ParseFilterText(filterText), extensions.section(u';', 0, 0)};
}

FileFilter Filter(const QString& description, const QStringList& patterns) {
  return {description + QStringLiteral(" (") + patterns.join(u';') + u')', patterns};
}

}  // namespace

FileDialogRequest PictureOpenDialog() {
  // One entry for every format together first, then one per registration.
  std::vector<FileFilter> filters(1);
  QStringList all;
  for (const PictureFormat& format : PictureFormats()) {
    QStringList patterns;
    for (const std::string& extension : format.extensions) patterns << QStringLiteral("*.") + QString::fromStdString(extension);
    all << patterns;
    filters.push_back(Filter(QString::fromStdString(format.description), patterns));
  }
  filters[0] = Filter(QCoreApplication::translate("tavlin::TfrmMain", "All"), all);
  FileDialogRequest request{{}, std::move(filters), {}};
  request.picturePreview = true;
  return request;
}

FileDialogRequest PageSaveDialog(ScreenMode mode, const QString& filterText) {
  return PageDialog(mode, QCoreApplication::translate("tavlin::TfrmMain", "Saving Converted Picture to Disk"),
                    filterText);
}

FileDialogRequest PageOpenDialog(ScreenMode mode, const QString& filterText) {
  return PageDialog(mode, QCoreApplication::translate("tavlin::TfrmMain", "Opening Converted Picture from Disk"),
                    filterText);
}

}  // namespace tavlin
