#include "app/dialogs.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>

#include "app/disk_file_dialog.h"
#include "app/picture_preview.h"

namespace tavlin {

std::vector<FileFilter> ParseFilterText(const QString& text) {
  const QStringList parts = text.split(u'|');
  std::vector<FileFilter> filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    filters.push_back({parts[i], parts[i + 1].split(u';', Qt::SkipEmptyParts)});
  return filters;
}

QString DefaultSuffix(const FileFilter& filter) {
  if (filter.patterns.isEmpty()) return {};
  const QString& first = filter.patterns.first();
  return first.startsWith(QLatin1String("*.")) ? first.mid(2) : QString();
}

QString PathWithSuffix(const FileChoice& choice, const FileDialogRequest& request) {
  const qsizetype slash = choice.path.lastIndexOf(u'/');
  const QString name = choice.path.mid(slash + 1);
  // A leading dot names a hidden file; it is no extension.
  if (name.isEmpty() || name.lastIndexOf(u'.') > 0) return choice.path;
  const size_t index = size_t(choice.filterIndex - 1);
  const QString suffix = index < request.filters.size() ? DefaultSuffix(request.filters[index]) : QString();
  return suffix.isEmpty() ? choice.path : choice.path + u'.' + suffix;
}

namespace {

// Qt reads a filter's globs from the parentheses that end its text and wants
// them separated by blanks, so the description's own list is rewritten.
QString QtFilterName(const FileFilter& filter) {
  QString name = filter.description.trimmed();
  if (name.endsWith(u')')) {
    const qsizetype open = name.lastIndexOf(u'(');
    if (open >= 0) name.truncate(open);
  }
  if (!name.endsWith(u' ')) name += u' ';
  return name + u'(' + filter.patterns.join(u' ') + u')';
}

std::optional<FileChoice> Run(QWidget* parent, const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, request.title);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  QStringList names;
  for (const FileFilter& f : request.filters) names << QtFilterName(f);
  dialog.setNameFilters(names);
  dialog.setDefaultSuffix(request.defaultSuffix);
  if (!request.folder.isEmpty()) dialog.setDirectory(request.folder);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  // A name typed without extension gets that of the filter chosen when it was typed.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request, names](const QString& name) {
    const qsizetype index = names.indexOf(name);
    if (index >= 0) dialog.setDefaultSuffix(DefaultSuffix(request.filters[size_t(index)]));
  });
  if (request.picturePreview) {
    // The preview pane goes into Qt's own dialog; a native one has no room for it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      auto* preview = new PicturePreview(&dialog);
      grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
      QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &PicturePreview::showFile);
    }
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return FileChoice{dialog.selectedFiles().first(), int(names.indexOf(dialog.selectedNameFilter())) + 1};
}

}  // namespace

std::optional<FileChoice> QtDialogs::openFile(QWidget* parent, const FileDialogRequest& request) {
  return Run(parent, request, QFileDialog::AcceptOpen);
}

std::optional<FileChoice> QtDialogs::saveFile(QWidget* parent, const FileDialogRequest& request) {
  return Run(parent, request, QFileDialog::AcceptSave);
}

void QtDialogs::error(QWidget* parent, const QString& caption, const QString& message) {
  QMessageBox::critical(parent, caption, message);
}

void QtDialogs::warning(QWidget* parent, const QString& caption, const QString& message) {
  QMessageBox::warning(parent, caption, message);
}

bool QtDialogs::question(QWidget* parent, const QString& caption, const QString& message) {
  return QMessageBox::question(parent, caption, message, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
         QMessageBox::Yes;
}

std::optional<int> QtDialogs::chooseDiskFile(QWidget* parent, const DiskFileRequest& request) {
  DiskFileDialog dialog(request, parent);
  dialog.exec();
  return dialog.choice();
}

}  // namespace tavlin
