#include "app/picture_preview.h"

#include <QFileInfo>
#include <QPixmap>
#include <utility>

#include "app/bitmap_image.h"
#include "picture/loader/picture_loader.h"

namespace tavlin {

namespace {
constexpr int kSide = 160;
}

PicturePreview::PicturePreview(QWidget* parent) : QLabel(parent), tasks_(this) {
  setFixedSize(kSide, kSide);
  setAlignment(Qt::AlignCenter);
  setFrameShape(QFrame::StyledPanel);
}

void PicturePreview::showFile(const QString& path) {
  clear();
  shown_ = QFileInfo(path).isFile() ? path : QString();
  waiting_.clear();
  if (shown_.isEmpty()) return;
  if (decoding_)
    waiting_ = shown_;
  else
    decode(shown_);
}

void PicturePreview::decode(const QString& path) {
  try {
    tasks_.run(
        [file = path.toStdString()] {
          return ToQImage(LoadPicture(file).picture)
              .scaled(kSide - 4, kSide - 4, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        },
        [this, path](Outcome<QImage> outcome) { decoded(path, std::move(outcome)); });
    decoding_ = true;
  } catch (const std::exception&) {
    setText(tr("No preview"));
  }
}

void PicturePreview::decoded(const QString& path, Outcome<QImage> outcome) {
  decoding_ = false;
  if (!waiting_.isEmpty()) {
    decode(std::exchange(waiting_, QString()));
    return;
  }
  if (path != shown_) return;
  try {
    setPixmap(QPixmap::fromImage(outcome.take()));
  } catch (const std::exception&) {
    setText(tr("No preview"));
  }
}

}  // namespace tavlin
