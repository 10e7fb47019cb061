#pragma once
// The preview pane of the picture-open dialog: the highlighted file, decoded
// by the program's own picture loader and shrunk to fit.
#include <QLabel>

namespace tavlin {

class PicturePreview : public QLabel {
  Q_OBJECT
 public:
  explicit PicturePreview(QWidget* parent = nullptr);

 public slots:
  void showFile(const QString& path);
};

}  // namespace tavlin
