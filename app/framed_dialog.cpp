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
  captionStrip_ = new CaptionStrip(this);
  captionStrip_->setObjectName(QStringLiteral("captionStrip"));
  captionStrip_->setGeometry(0, 0, size.width(), 21);
  exitButton_ =
      new BitmapButton([](QPainter& p, QRect r, ButtonState s) { DrawWindowButton(p, r, WindowGlyph::Exit, s); }, this);
  exitButton_->setObjectName(QStringLiteral("exitButton"));
  exitButton_->setGeometry(size.width() - 17, 4, 13, 13);
  connect(exitButton_, &QAbstractButton::clicked, this, &QDialog::accept);
}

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
