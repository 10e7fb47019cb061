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
  // The note when one is set, else the position and the suffix.
  QString text() const { return note_.isEmpty() ? QString::number(position_) + suffix_ : note_; }

  void setRange(int minimum, int maximum);
  void setSuffix(const QString& suffix);
  // Shown in place of the position while set; empty clears it.
  void setNote(const QString& note);
  // Repaints at once; the same position again is ignored.
  void setPosition(int position);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int minimum_ = 0;
  int maximum_ = 100;
  int position_ = 0;
  QString suffix_;
  QString note_;
};

}  // namespace tavlin
