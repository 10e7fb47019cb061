#pragma once
// The touch-up's colours: a row of swatches, the left button choosing the
// ink and the right the paper, the chosen ones marked; after them, smaller,
// the colours a cell of the two-screen modes shows with both frames' pairs.
#include <QColor>
#include <QWidget>
#include <vector>

namespace tavlin {

class ColourStrip : public QWidget {
  Q_OBJECT
 public:
  explicit ColourStrip(QWidget* parent = nullptr);

  // The swatches, in order; `ink` and `paper` are marked (-1: none).
  void setColours(std::vector<QColor> colours);
  void setChosen(int ink, int paper);
  // The colours the cell under the pointer can show; empty: none.
  void setPairColours(std::vector<QColor> colours);
  const std::vector<QColor>& pairColours() const { return pairs_; }

  int swatchCount() const { return int(colours_.size()); }
  // The middle of swatch `index`, for a click.
  QPoint swatchCentre(int index) const;
  QSize sizeHint() const override;

 signals:
  void inkChosen(int index);
  void paperChosen(int index);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::vector<QColor> colours_, pairs_;
  int ink_ = -1, paper_ = -1;
};

}  // namespace tavlin
