#pragma once
// The part of an SVG document the EMF renderer draws, named in the request the
// program sends it (render_request.h).

namespace tavlin {

// A rectangle of the document's user space (its coordinates before any viewBox).
struct SvgArea {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

}  // namespace tavlin
