#pragma once
// The window asks the user through this interface only, so that tests can
// answer the file dialogs and see the message boxes instead of a person.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace tavlin {

struct FileFilter {
  QString description;   // as the user sees it
  QStringList patterns;  // "*.rgb", "*.$c"
};

struct FileDialogRequest {
  QString title;  // empty: the toolkit's own title
  std::vector<FileFilter> filters;
  QString defaultSuffix;  // appended to a name typed without extension
  bool picturePreview = false;
  QString folder;    // where the dialog starts; empty: the toolkit's choice
  QString fileName;  // the name it suggests (save dialogs)
};

// The files of a TR-DOS disk image, for the user to pick the one a page loads.
struct DiskFileRow {
  QString name, start, length, mode;  // as tavlin-cli list shows them; mode empty when no mode fits
  bool fits = false;                  // the page's size: only these may be picked
  int file = 0;                       // index into the image's files
};

struct DiskFileRequest {
  QString title;
  QString prompt;  // above the list
  std::vector<DiskFileRow> rows;
};

struct FileChoice {
  QString path;
  int filterIndex = 1;  // counted from 1, as the save handlers read it
};

// Splits a "description|pattern|description|pattern" filter text; a pattern
// may list several globs separated by ';'.
std::vector<FileFilter> ParseFilterText(const QString& text);

// The extension a name typed without one gets under `filter`: that of its
// first pattern ("*.$c" gives "$c").
QString DefaultSuffix(const FileFilter& filter);
// The chosen path, with the chosen filter's default extension added when the
// file name has none; an extension the user typed is kept.
QString PathWithSuffix(const FileChoice& choice, const FileDialogRequest& request);

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // nullopt when the user cancels.
  virtual std::optional<FileChoice> openFile(QWidget* parent, const FileDialogRequest& request) = 0;
  virtual std::optional<FileChoice> saveFile(QWidget* parent, const FileDialogRequest& request) = 0;
  virtual void error(QWidget* parent, const QString& caption, const QString& message) = 0;
  virtual void warning(QWidget* parent, const QString& caption, const QString& message) = 0;
  // A yes-or-no question; true for yes.
  virtual bool question(QWidget* parent, const QString& caption, const QString& message) = 0;
  // The row of `request` the user picks; nullopt when they cancel.
  virtual std::optional<int> chooseDiskFile(QWidget* parent, const DiskFileRequest& request) = 0;
};

// Qt's file dialogs (with a picture preview pane where asked), message boxes
// and the disk's file list (app/disk_file_dialog.h).
class QtDialogs : public Dialogs {
 public:
  std::optional<FileChoice> openFile(QWidget* parent, const FileDialogRequest& request) override;
  std::optional<FileChoice> saveFile(QWidget* parent, const FileDialogRequest& request) override;
  void error(QWidget* parent, const QString& caption, const QString& message) override;
  void warning(QWidget* parent, const QString& caption, const QString& message) override;
  bool question(QWidget* parent, const QString& caption, const QString& message) override;
  std::optional<int> chooseDiskFile(QWidget* parent, const DiskFileRequest& request) override;
};

}  // namespace tavlin
