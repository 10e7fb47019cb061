#pragma once
// A one-line note over the foot of a page's preview: how the last file was
// read, when there is something to tell. A click puts it away; the page's
// next load or conversion replaces it.
#include <QLabel>

namespace tavlin {

class PageStatus : public QLabel {
  Q_OBJECT
 public:
  explicit PageStatus(QWidget* parent);

  // Shows `note` (hidden when it is empty); `details` is its tooltip.
  void showNote(const QString& note, const QString& details);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace tavlin
