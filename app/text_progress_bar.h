#pragma once
// A progress bar that writes its position followed by a suffix across itself
// ("8 of 192 lines").
#include <QWidget>

namespace tavlin {

class TextProgressBar : public QWidget {
  Q_OBJECT
 public:
  explicit TextProgressBar(QWidget* parent);

  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  int position() const { return position_; }
  QString suffix() const { return suffix_; }
  QString text() const { return QString::number(position_) + suffix_; }

  void setRange(int minimum, int maximum);
  void setSuffix(const QString& suffix);
  // Repaints at once; the same position again is ignored.
  void setPosition(int position);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int minimum_ = 0;
  int maximum_ = 100;
  int position_ = 0;
  QString suffix_;
};

}  // namespace tavlin
