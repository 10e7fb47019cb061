#include "app/page_dialogs.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "app/utf8_text.h"
#include "picture/loader/picture_loader.h"
#include "screen/hobeta.h"
#include "screen/screen_file_kind.h"

namespace tavlin {

namespace {

FileDialogRequest PageDialog(ScreenMode mode, const QString& title, const QString& filterText) {
  // The mode's first raw extension is its default.
  const QString extensions = Utf8Text(ModeInfo(mode).extensions);
  FileDialogRequest request;
  request.title = title;
  request.filters = ParseFilterText(filterText);
  request.defaultSuffix = extensions.section(u';', 0, 0);
  return request;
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
  filters[0] = Filter(QCoreApplication::translate("tavlin::MainWindow", "All"), all);
  FileDialogRequest request;
  request.filters = std::move(filters);
  request.picturePreview = true;
  return request;
}

FileDialogRequest PageSaveDialog(ScreenMode mode, const QString& filterText) {
  FileDialogRequest request = PageDialog(
      mode, QCoreApplication::translate("tavlin::MainWindow", "Saving Converted Picture to Disk"), filterText);
  for (const ExportKind kind : PageExportKinds(mode)) {
    const ExportKindInfo& info = ExportInfo(kind);
    QStringList patterns;
    for (const QString& extension : QString::fromUtf8(info.extensions.data(), info.extensions.size()).split(u';'))
      patterns << QStringLiteral("*.") + extension;
    request.filters.push_back(Filter(QString::fromUtf8(info.title.data(), info.title.size()), patterns));
  }
  return request;
}

FileDialogRequest PageOpenDialog(ScreenMode mode, const QString& filterText) {
  FileDialogRequest request = PageDialog(
      mode, QCoreApplication::translate("tavlin::MainWindow", "Opening Converted Picture from Disk"), filterText);
  // Other tools' screenshots the page reads as well.
  if (mode == ScreenMode::MultiColor)
    request.filters.push_back(Filter(QCoreApplication::translate("tavlin::MainWindow", "MultiColor screenshot"), {QStringLiteral("*.mlt")}));
  // The Spectrum side's own files, which hold a screen among other things.
#if TAVLIN_WITH_LIBSPECTRUM
  request.filters.push_back(Filter(QCoreApplication::translate("tavlin::MainWindow", "ZX Spectrum tape"),
                                   {QStringLiteral("*.tap"), QStringLiteral("*.tzx")}));
  request.filters.push_back(
      Filter(QCoreApplication::translate("tavlin::MainWindow", "ZX Spectrum snapshot"),
             {QStringLiteral("*.sna"), QStringLiteral("*.szx"), QStringLiteral("*.z80")}));
#endif
  request.filters.push_back(Filter(QCoreApplication::translate("tavlin::MainWindow", "TR-DOS disk image"),
                                   {QStringLiteral("*.trd"), QStringLiteral("*.scl")}));
  return request;
}

std::vector<ExportKind> PageExportKinds(ScreenMode mode) {
  std::vector<ExportKind> kinds;
  for (const ExportKindInfo& info : AllExportKinds())
    if (ExportRefusal(mode, info.kind).empty()) kinds.push_back(info.kind);
  return kinds;
}

std::optional<ExportKind> SavedExportKind(ScreenMode mode, int filterIndex, const QString& path) {
  const std::vector<ExportKind> kinds = PageExportKinds(mode);
  const int exportIndex = filterIndex - kHobetaFilterIndex - 1;
  if (exportIndex < 0 || exportIndex >= int(kinds.size())) return std::nullopt;
  return ExportKindFromPath(path.toStdString()).value_or(kinds[size_t(exportIndex)]);
}

QString SaveExtensionRefusal(ScreenMode mode, const QString& path) {
  const std::optional<ScreenMode> named = OtherModeOfExtension(mode, path.toStdString());
  if (!named) return {};
  const QString own = u'.' + Utf8Text(ModeInfo(mode).extensions).split(u';').join(QStringLiteral(", ."));
  return QCoreApplication::translate("tavlin::MainWindow",
                                     "Cannot save the %1 screen as %2: .%3 is the extension of %4 files, which would "
                                     "load it as that mode. Use %5, or Hobeta.")
      .arg(Utf8Text(ModeInfo(mode).title), path, QFileInfo(path).suffix(), Utf8Text(ModeInfo(*named).title), own);
}

}  // namespace tavlin
