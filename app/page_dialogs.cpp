#include "app/page_dialogs.h"

#include "picture/loader/picture_loader.h"

namespace tavlin {

namespace {

QString FilterText(ScreenMode mode) {
  switch (mode) {
    case ScreenMode::ThreeColor:
      return QStringLiteral("Standard 3-Color RGB  (*.rgb)|*.rgb|Standard 3-Color RGB in hobeta (*.$c)|*.$c");
    case ScreenMode::Normal:
      return QStringLiteral(
          "Standard Spectrum Screen (*.scr)|*.scr|Standard Spectrum Screen in hobeta (*.$c)|*.$c");
    case ScreenMode::GigaScreen:
      return QStringLiteral("GigaScreen (*.gsc;*.img)|*.gsc;*.img|GigaScreen in hobeta (*.$c)|*.$c");
    case ScreenMode::MultiColor:
      return QStringLiteral("MultiColor (*.mc)|*.mc|MultiColor in hobeta (*.$c)|*.$c");
    case ScreenMode::DoubleMultiColor:
      return QStringLiteral("Double MultiColor (*.mcx)|*.mcx|Double MultiColor in hobeta (*.$c)|*.$c");
  }
  return {};
}

FileDialogRequest PageDialog(ScreenMode mode, const QString& title) {
  // The mode's first raw extension is its default.
  const QString extensions = QString::fromUtf8(ModeInfo(mode).extensions.data(), ModeInfo(mode).extensions.size());
  return {title, ParseFilterText(FilterText(mode)), extensions.section(u';', 0, 0)};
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
  filters[0] = Filter(QStringLiteral("All"), all);
  FileDialogRequest request{{}, std::move(filters), {}};
  request.picturePreview = true;
  return request;
}

FileDialogRequest PageSaveDialog(ScreenMode mode) {
  return PageDialog(mode, QStringLiteral("Saving Converted Picture to Disk"));
}

FileDialogRequest PageOpenDialog(ScreenMode mode) {
  return PageDialog(mode, QStringLiteral("Opening Converted Picture from Disk"));
}

}  // namespace tavlin
