#pragma once
// The list of a TR-DOS disk image's files a page loads a screen from: the
// files of the page's size can be picked (double-click, or Enter on the
// highlighted one), the others are shown dimmed so the user sees what the
// disk holds. The list has the focus; Esc cancels.
#include <QDialog>
#include <optional>

#include "app/dialogs.h"

class QDialogButtonBox;
class QTreeWidget;

namespace tavlin {

class DiskFileDialog : public QDialog {
  Q_OBJECT
 public:
  explicit DiskFileDialog(const DiskFileRequest& request, QWidget* parent = nullptr);

  QTreeWidget* list() const { return list_; }
  // The row picked, once the dialog is accepted; nullopt otherwise.
  std::optional<int> choice() const;

 private:
  // The highlighted row when it may be picked.
  std::optional<int> currentRow() const;

  QTreeWidget* list_;
  QDialogButtonBox* buttons_;
};

}  // namespace tavlin
