#include "app/artwork.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <array>

namespace tavlin {

namespace {

const QColor kText{40, 36, 32};
const QColor kWorkBorder{176, 176, 176};

// Spectrum colours at full and half brightness, as the previews show them.
const QColor kRed{254, 0, 0}, kGreen{0, 254, 0}, kBlue{0, 0, 254};
const QColor kYellow{254, 254, 0}, kCyan{0, 254, 254}, kMagenta{254, 0, 254};
const QColor kWhite{254, 254, 254}, kBlack{0, 0, 0};

void DrawStripes(QPainter& p, QPointF origin) {
  // The four slanted colour bars, the Spectrum's best-known emblem.
  const std::array<QColor, 4> bars = {kRed, kYellow, kGreen, kCyan};
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (size_t i = 0; i < bars.size(); ++i) {
    const qreal x = origin.x() + qreal(i) * 4;
    QPainterPath bar;
    bar.moveTo(x, origin.y() + 13);
    bar.lineTo(x + 9, origin.y());
    bar.lineTo(x + 13, origin.y());
    bar.lineTo(x + 4, origin.y() + 13);
    bar.closeSubpath();
    p.fillPath(bar, bars[i]);
  }
  p.restore();
}

void DrawFrame(QPainter& p, QSize size, const QString& title, QPoint titleAt) {
  const QRect all(QPoint(0, 0), size);
  p.fillRect(all, colours::kWindow);
  QLinearGradient strip(0, 0, 0, 21);
  strip.setColorAt(0, QColor(236, 236, 236));
  strip.setColorAt(1, colours::kFace);
  p.fillRect(QRect(0, 0, size.width(), 21), strip);
  p.setPen(colours::kBorder);
  p.drawLine(0, 21, size.width() - 1, 21);
  p.drawRect(all.adjusted(0, 0, -1, -1));
  DrawStripes(p, QPointF(6, 4));
  QFont bold = WindowFont();
  bold.setBold(true);
  p.setFont(bold);
  p.setPen(kText);
  p.drawText(QRect(titleAt, QSize(size.width() - titleAt.x(), 15)), Qt::AlignLeft | Qt::AlignVCenter, title);
}

void DrawTile(QPainter& p, QRect r, ButtonState state, const QColor& normal) {
  const QColor fill = state == ButtonState::Pressed ? colours::kFace
                      : state == ButtonState::Hover ? colours::kPressed
                                                    : normal;
  p.fillRect(r, fill);
  p.setPen(state == ButtonState::Normal ? kWorkBorder : colours::kBorder);
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

void DrawThreeColor(QPainter& p, QRectF s) {
  p.fillRect(s, kBlack);
  p.save();
  p.setClipRect(s);
  p.setRenderHint(QPainter::Antialiasing);
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  p.setPen(Qt::NoPen);
  const qreal d = s.height() * 0.62;
  const QPointF c = s.center();
  const std::array<QPointF, 3> centres = {QPointF(c.x() - d * 0.3, c.y() - d * 0.22),
                                          QPointF(c.x() + d * 0.3, c.y() - d * 0.22), QPointF(c.x(), c.y() + d * 0.3)};
  const std::array<QColor, 3> inks = {kRed, kGreen, kBlue};
  for (size_t i = 0; i < 3; ++i) {
    p.setBrush(inks[i]);
    p.drawEllipse(centres[i], d / 2, d / 2);
  }
  p.restore();
}

// Runs of eight pixels on one line, each with its own ink and paper: the
// colours step along diagonals.
void DrawMultiColorLines(QPainter& p, QRectF s, int shift) {
  const std::array<QColor, 7> inks = {kBlue, kRed, kMagenta, kGreen, kCyan, kYellow, kWhite};
  const int rows = int(s.height() / 2), columns = 4;
  const qreal w = s.width() / columns;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) {
      const int k = y / 2 + x * 2 + shift;
      const QRectF cell(s.left() + x * w, s.top() + y * 2, w, 2);
      p.fillRect(cell, inks[size_t((k + 1) % 7)].darker(230));
      p.fillRect(QRectF(cell.left(), cell.top(), w * (0.25 + 0.125 * (y % 5)), 2), inks[size_t(k % 7)]);
    }
}

void DrawDoubleMultiColor(QPainter& p, QRectF s) {
  const QRectF back(s.left(), s.top(), s.width() - 6, s.height() - 5);
  const QRectF front(s.left() + 6, s.top() + 5, s.width() - 6, s.height() - 5);
  DrawMultiColorLines(p, back, 0);
  p.fillRect(back, QColor(0, 0, 0, 90));
  DrawMultiColorLines(p, front, 3);
  p.setPen(kBlack);
  p.drawRect(front.adjusted(0, 0, -1, -1));
}

void DrawGigaScreen(QPainter& p, QRectF s) {
  p.fillRect(s, kBlack);
  // Two screens of different colours; where both show, the eye sees the mix.
  const QRectF first(s.left() + 2, s.top() + 2, s.width() * 0.6, s.height() * 0.62);
  const QRectF second(s.right() - 2 - s.width() * 0.6, s.bottom() - 2 - s.height() * 0.62, s.width() * 0.6,
                      s.height() * 0.62);
  p.fillRect(first, QColor(0, 0, 127));
  p.fillRect(second, QColor(127, 0, 0));
  p.fillRect(first.intersected(second), QColor(127, 0, 127));
  p.setPen(QColor(0, 0, 254));
  p.drawRect(first.adjusted(0, 0, -1, -1));
  p.setPen(QColor(254, 0, 0));
  p.drawRect(second.adjusted(0, 0, -1, -1));
}

void DrawNormal(QPainter& p, QRectF s) {
  // A grid of 8x8 cells, each with one ink and one paper.
  const std::array<std::pair<QColor, QColor>, 6> pairs = {{{kYellow, kBlue},
                                                           {kWhite, kRed},
                                                           {kBlack, kCyan},
                                                           {kGreen, kBlack},
                                                           {kMagenta, kWhite},
                                                           {kBlue, kYellow}}};
  const int columns = 5, rows = 4;
  const qreal w = s.width() / columns, h = s.height() / rows;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) {
      const auto& [ink, paper] = pairs[size_t((x + 2 * y) % 6)];
      const QRectF cell(s.left() + x * w, s.top() + y * h, w, h);
      p.fillRect(cell, paper);
      p.save();
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(ink, 1.6));
      p.drawLine(cell.bottomLeft() + QPointF(1.5, -1.5), cell.topRight() + QPointF(-1.5, 1.5));
      p.restore();
    }
}

const char* ModeLabel(ScreenMode mode) {
  switch (mode) {
    case ScreenMode::ThreeColor: return "3-Color";
    case ScreenMode::DoubleMultiColor: return "Double MC";
    case ScreenMode::MultiColor: return "MultiColor";
    case ScreenMode::GigaScreen: return "Giga";
    case ScreenMode::Normal: return "Normal";
    case ScreenMode::UlaPlus:  // no page, so no button
    case ScreenMode::Layer2:
    case ScreenMode::TimexHires:
    case ScreenMode::MultiColor4:
    case ScreenMode::MultiColor2: break;
  }
  return "";
}

}  // namespace

QFont WindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
  font.setPointSize(8);
  return font;
}

void DrawMainBackground(QPainter& p) {
  DrawFrame(p, QSize(608, 300), QCoreApplication::translate("tavlin::MainWindow", "GfxTavlin v0.01 by Morvel"),
            QPoint(76, 4));
  p.setFont(WindowFont());
  p.drawText(QRect(332, 4, 48, 15), Qt::AlignLeft | Qt::AlignVCenter,
             QCoreApplication::translate("tavlin::MainWindow", "Progress:"));
  const QRect work(8, 24, 592, 270);
  p.fillRect(work, Qt::white);
  p.setPen(kWorkBorder);
  p.drawRect(work.adjusted(0, 0, -1, -1));
  // The mode buttons sit on their own light panel.
  const QRect modes(13, 27, 62, 264);
  p.fillRect(modes, colours::kModeBack);
  p.drawRect(modes.adjusted(0, 0, -1, -1));
  p.drawRect(QRect(78, 95, 258, 194));
  p.drawRect(QRect(336, 60, 259, 229));
}

void DrawDialogBackground(QPainter& p, QSize size, const QString& title) {
  DrawFrame(p, size, title, QPoint(28, 4));
  const QRect work(4, 24, size.width() - 8, size.height() - 28);
  p.fillRect(work, Qt::white);
  p.setPen(kWorkBorder);
  p.drawRect(work.adjusted(0, 0, -1, -1));
}

void DrawWindowButton(QPainter& p, QRect r, WindowGlyph glyph, ButtonState state) {
  p.save();
  DrawTile(p, r, state, QColor(240, 240, 240));
  const QPoint shift = state == ButtonState::Pressed ? QPoint(1, 1) : QPoint(0, 0);
  const QRectF g = QRectF(r.adjusted(3, 3, -3, -3)).translated(shift);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kText, 1.3, Qt::SolidLine, Qt::FlatCap));
  switch (glyph) {
    case WindowGlyph::Menu:
      for (const qreal y : {g.top() + 0.5, g.center().y(), g.bottom() - 0.5})
        p.drawLine(QPointF(g.left(), y), QPointF(g.right(), y));
      break;
    case WindowGlyph::About:
      p.drawLine(QPointF(g.center().x(), g.top() + 2.5), QPointF(g.center().x(), g.bottom()));
      p.drawPoint(QPointF(g.center().x(), g.top() + 0.5));
      break;
    case WindowGlyph::Help: {
      QPainterPath hook;
      hook.moveTo(g.left() + 1, g.top() + 2);
      hook.cubicTo(g.left() + 1, g.top() - 0.5, g.right() - 0.5, g.top() - 0.5, g.right() - 0.5, g.top() + 2);
      hook.cubicTo(g.right() - 0.5, g.top() + 3.5, g.center().x(), g.top() + 3.5, g.center().x(), g.top() + 5);
      p.drawPath(hook);
      p.drawPoint(QPointF(g.center().x(), g.bottom()));
      break;
    }
    case WindowGlyph::Minimize:
      p.drawLine(QPointF(g.left(), g.bottom() - 0.5), QPointF(g.right(), g.bottom() - 0.5));
      break;
    case WindowGlyph::Exit:
      p.drawLine(g.topLeft(), g.bottomRight());
      p.drawLine(g.topRight(), g.bottomLeft());
      break;
  }
  p.restore();
}

void DrawModeButton(QPainter& p, QRect r, ScreenMode mode, ButtonState state) {
  p.save();
  p.fillRect(r, colours::kModeBack);
  const QRect tile = r.adjusted(3, 3, -3, -3);
  DrawTile(p, tile, state, QColor(248, 248, 248));
  const QPoint shift = state == ButtonState::Pressed ? QPoint(1, 1) : QPoint(0, 0);
  const QRectF screen = QRectF(tile.left() + 4, tile.top() + 4, tile.width() - 8, 28).translated(shift);
  switch (mode) {
    case ScreenMode::ThreeColor: DrawThreeColor(p, screen); break;
    case ScreenMode::DoubleMultiColor: DrawDoubleMultiColor(p, screen); break;
    case ScreenMode::MultiColor: DrawMultiColorLines(p, screen, 0); break;
    case ScreenMode::GigaScreen: DrawGigaScreen(p, screen); break;
    case ScreenMode::Normal: DrawNormal(p, screen); break;
    case ScreenMode::UlaPlus:  // no page, so no button
    case ScreenMode::Layer2:
    case ScreenMode::TimexHires:
    case ScreenMode::MultiColor4:
    case ScreenMode::MultiColor2: break;
  }
  QFont font = WindowFont();
  font.setPointSizeF(6);
  p.setFont(font);
  p.setPen(state == ButtonState::Normal ? kText : colours::kBorder);
  p.drawText(QRect(tile.left(), int(screen.bottom()) + 1, tile.width(), tile.bottom() - int(screen.bottom()) - 1)
                 .translated(shift),
             Qt::AlignCenter, QString::fromLatin1(ModeLabel(mode)));
  p.restore();
}

void DrawFocusMark(QPainter& p, QRect r) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kText, 1, Qt::DotLine));
  p.drawRect(r.adjusted(1, 1, -2, -2));
  p.restore();
}

void DrawSliderRuler(QPainter& p, QRect r) {
  p.save();
  const int y = r.center().y();
  p.setPen(colours::kBorder);
  p.drawLine(r.left(), y, r.right(), y);
  p.setPen(QColor(255, 255, 255));
  p.drawLine(r.left(), y + 1, r.right(), y + 1);
  p.setPen(kWorkBorder);
  for (int i = 0; i <= 10; ++i) {
    const int x = r.left() + (r.width() - 1) * i / 10;
    p.drawLine(x, y + 2, x, y + (i % 5 == 0 ? 4 : 3));
  }
  p.restore();
}

void DrawSliderThumb(QPainter& p, QRect r, bool pressed) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath thumb;
  const QRectF f = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
  thumb.moveTo(f.left(), f.top());
  thumb.lineTo(f.right(), f.top());
  thumb.lineTo(f.right(), f.bottom() - f.width() / 2);
  thumb.lineTo(f.center().x(), f.bottom());
  thumb.lineTo(f.left(), f.bottom() - f.width() / 2);
  thumb.closeSubpath();
  p.fillPath(thumb, pressed ? colours::kPressed : colours::kFace);
  p.setPen(colours::kBorder);
  p.drawPath(thumb);
  p.restore();
}

}  // namespace tavlin
