#include "picture/metafile/drawing/emf_svg_fixes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tavlin {
namespace {

void StretchImages(std::string& svg) {
  const std::string image = "<image ", stretched = "<image preserveAspectRatio=\"none\" ";
  for (size_t at = svg.find(image); at != std::string::npos; at = svg.find(image, at + stretched.size()))
    svg.replace(at, image.size(), stretched);
}

// How much a group's transform can enlarge: for matrix(a b c d e f), at most the root of
// a² + b² + c² + d²; groups without a matrix only move.
double GroupScale(const std::string& svg, size_t tag) {
  const size_t close = svg.find('>', tag);
  const size_t matrix = svg.find("matrix(", tag);
  if (matrix == std::string::npos || matrix > close) return 1;
  const char* p = svg.c_str() + matrix + 7;
  double sum = 0;
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    if (end == p) return 1;
    sum += v * v;
    p = end;
  }
  return std::sqrt(sum);
}

// Walks the groups and the font sizes in document order.
void LimitTextSizes(std::string& svg, double scale) {
  const std::string font = "font-size=\"";
  std::vector<double> groups{std::isfinite(scale) ? scale : 1};
  for (size_t at = svg.find('<'); at != std::string::npos;) {
    const size_t g = svg.find("<g", at), endG = svg.find("</g>", at), size = svg.find(font, at);
    const size_t next = std::min({g, endG, size});
    if (next == std::string::npos) break;
    if (next == size) {
      const size_t value = size + font.size();
      const char* start = svg.c_str() + value;
      char* end = nullptr;
      const double height = std::strtod(start, &end);
      const double limit = kMaxTextPixels / std::max(groups.back(), 1e-300);
      if (end != start && !(height <= limit)) {
        char text[64];
        const int length = std::snprintf(text, sizeof text, "%.6g", std::min(limit, 1e30));
        svg.replace(value, size_t(end - start), text, size_t(length));
      }
      at = value;
    } else if (next == g) {
      const double s = groups.back() * GroupScale(svg, g);
      groups.push_back(std::isfinite(s) ? s : 1e300);
      at = g + 2;
    } else {
      if (groups.size() > 1) groups.pop_back();
      at = endG + 4;
    }
  }
}

}  // namespace

void FixEmfSvg(std::string& svg, double scale) {
  StretchImages(svg);
  LimitTextSizes(svg, scale);
}

}  // namespace tavlin
