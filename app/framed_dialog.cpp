#include "app/framed_dialog.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "app/artwork.h"
#include "app/bitmap_button.h"
#include "app/caption_strip.h"

namespace tavlin {

FramedDialog::FramedDialog(const QString& title, QSize size, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), title_(title) {
  setModal(true);
  setFont(WindowFont());
  setFixedSize(size);
  frmCaption = new CaptionStrip(this);
  frmCaption->setObjectName(QStringLiteral("frmCaption"));
  frmCaption->setGeometry(0, 0, size.width(), 21);
  btnExit = new BitmapButton(
      [](QPainter& p, QRect r, ButtonState s) { DrawWindowButton(p, r, WindowGlyph::Exit, s); }, this);
  btnExit->setObjectName(QStringLiteral("btnExit"));
  btnExit->setGeometry(size.width() - 17, 4, 13, 13);
  connect(btnExit, &QAbstractButton::clicked, this, &FramedDialog::btnExitClick);
}

void FramedDialog::btnExitClick() { accept(); }

void FramedDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  DrawDialogBackground(p, size(), title_);
}

void FramedDialog::showEvent(QShowEvent* event) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  QDialog::showEvent(event);
}

}  // namespace tavlin
