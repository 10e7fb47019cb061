#pragma once
// What the help and about windows share with the main window's look: no
// system frame, a drawn background with the title in the caption strip, a
// draggable strip and an exit button in the top-right corner. Shown modally
// and centred; closing only hides the window.
#include <QDialog>

namespace tavlin {

class BitmapButton;
class CaptionStrip;

class FramedDialog : public QDialog {
  Q_OBJECT
 public:
  FramedDialog(const QString& title, QSize size, QWidget* parent);

  CaptionStrip* captionStrip() const { return captionStrip_; }
  // Hides the window; the modal exec() that showed it returns.
  BitmapButton* exitButton() const { return exitButton_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent* event) override;

 private:
  QString title_;
  CaptionStrip* captionStrip_;
  BitmapButton* exitButton_;
};

}  // namespace tavlin
