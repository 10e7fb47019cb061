#pragma once
// The program's artwork, drawn in code so it stays sharp at any screen scale
// and can be changed in one place: window backgrounds, the small window
// buttons, the mode buttons with a picture of their mode, the slider parts.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "screen/screen_mode.h"

class QPainter;

namespace tavlin {

namespace colours {
inline const QColor kWindow{223, 223, 223};
inline const QColor kFace{208, 208, 208};
inline const QColor kFocused{223, 223, 223};
inline const QColor kPressed{239, 239, 239};
inline const QColor kBorder{102, 94, 85};
inline const QColor kModeBack{224, 224, 224};
inline const QColor kBarShade1{208, 208, 208};
inline const QColor kBarShade2{224, 224, 224};
inline const QColor kBarShade3{240, 240, 240};
inline const QColor kScrollVertical{208, 208, 208};
inline const QColor kScrollHorizontal{223, 223, 223};
}  // namespace colours

// The window font. Tahoma is rarely installed on Linux; DejaVu Sans Condensed
// (Debian fonts-dejavu-extra) has nearly its widths, DejaVu Sans
// (fonts-dejavu-core) is the fallback. 8 pt, as the window was laid out for.
QFont WindowFont();

enum class ButtonState { Normal, Hover, Pressed };
enum class WindowGlyph { Menu, About, Help, Minimize, Exit };

// 608x300: grey frame, white work area, caption strip with the program's name
// and the "Progress:" legend.
void DrawMainBackground(QPainter& p);
// Help and about windows: the same frame with `title` in the caption strip.
void DrawDialogBackground(QPainter& p, QSize size, const QString& title);
// 13x13 window buttons.
void DrawWindowButton(QPainter& p, QRect r, WindowGlyph glyph, ButtonState state);
// 52x53 (55x53 for Normal Screen) mode buttons.
void DrawModeButton(QPainter& p, QRect r, ScreenMode mode, ButtonState state);
void DrawSliderRuler(QPainter& p, QRect r);
// The keyboard focus: a dotted frame just inside `r`.
void DrawFocusMark(QPainter& p, QRect r);
void DrawSliderThumb(QPainter& p, QRect r, bool pressed);

}  // namespace tavlin
