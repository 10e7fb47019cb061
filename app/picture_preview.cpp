#include "app/picture_preview.h"

#include <QFileInfo>
#include <QPixmap>

#include "app/bitmap_image.h"
#include "picture/loader/picture_loader.h"
#include "screen/error.h"

namespace tavlin {

namespace {
constexpr int kSide = 160;
}

PicturePreview::PicturePreview(QWidget* parent) : QLabel(parent) {
  setFixedSize(kSide, kSide);
  setAlignment(Qt::AlignCenter);
  setFrameShape(QFrame::StyledPanel);
}

void PicturePreview::showFile(const QString& path) {
  clear();
  if (!QFileInfo(path).isFile()) return;
  try {
    const QImage image = ToQImage(LoadPicture(path.toStdString()));
    setPixmap(QPixmap::fromImage(image.scaled(kSide - 4, kSide - 4, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  } catch (const Error&) {
    setText(tr("No preview"));
  }
}

}  // namespace tavlin
