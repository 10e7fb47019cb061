#pragma once
// The view window's picture: a 1:1 picture drawn at a whole zoom factor with
// square, unsmoothed pixels, and the attribute cells' grid over it. While
// editing it reports the pointer in the picture's own pixels and outlines the
// cells a tool would change.
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <optional>
#include <vector>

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

  // Editing: the pointer is reported and the cross cursor shown.
  void setEditing(bool editing);
  bool editing() const { return editing_; }
  // The cells outlined, in the picture's pixels; empty: none.
  void setOutline(const QRect& outline);
  const QRect& outline() const { return outline_; }
  // The kept cells, in the picture's pixels, each marked by a corner.
  void setKeptCells(std::vector<QRect> cells);
  const std::vector<QRect>& keptCells() const { return kept_; }

 signals:
  // `pixel` lies within the picture.
  void pointerPressed(QPoint pixel, Qt::MouseButton button);
  void pointerMoved(QPoint pixel, Qt::MouseButtons buttons);
  void pointerReleased();
  void pointerLeft();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Bitmap picture_;
  QImage image_;
  int zoom_ = 1;
  GridLines grid_ = GridLines::None;
  bool editing_ = false;
  QRect outline_;
  std::vector<QRect> kept_;

  std::optional<QPoint> pixelAt(QPointF position) const;
  void drawGrid(QPainter& p) const;
};

}  // namespace tavlin
