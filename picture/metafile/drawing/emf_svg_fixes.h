#pragma once
// Corrections to the SVG that libemf2svg writes, before librsvg draws it.
#include <string>

namespace tavlin {

// Text taller than this, in bitmap pixels, is drawn this tall.
inline constexpr double kMaxTextPixels = 100000;

// - Bitmaps stretch to their rectangle, as on Windows, rather than keep their
//   proportions as SVG images do unless told otherwise.
// - Text is held to kMaxTextPixels: librsvg aborts the process on text a few million
//   pixels high, which a crafted font record or transform asks for easily. `scale` is
//   the bitmap pixels per unit of the document's outermost coordinates; the transforms
//   of the groups around each text multiply it.
void FixEmfSvg(std::string& svg, double scale);

}  // namespace tavlin
