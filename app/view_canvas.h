#pragma once
// The view window's picture: a 1:1 picture drawn at a whole zoom factor with
// square, unsmoothed pixels, and the attribute cells' grid over it.
#include <QImage>
#include <QWidget>

#include "screen/bitmap.h"

namespace tavlin {

// The cells whose edges the grid draws: 8x8 attribute cells, or the 8x1 cells
// of MultiColor (character rows drawn stronger).
enum class GridLines { None, Cells8x8, Cells8x1, Cells8x4, Cells8x2 };

class ViewCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit ViewCanvas(QWidget* parent = nullptr);

  const Bitmap& picture() const { return picture_; }
  int zoom() const { return zoom_; }
  GridLines grid() const { return grid_; }

  void setPicture(const Bitmap& picture);
  void setZoom(int zoom);
  void setGrid(GridLines grid);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Bitmap picture_;
  QImage image_;
  int zoom_ = 1;
  GridLines grid_ = GridLines::None;
};

}  // namespace tavlin
