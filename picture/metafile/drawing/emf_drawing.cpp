#include "picture/metafile/drawing/emf_drawing.h"

#include <emf2svg.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "picture/metafile/drawing/emf_svg_fixes.h"
#include "picture/metafile/drawing/svg_raster.h"
#include "base/error.h"

namespace tavlin {
namespace {

struct FreeText {
  void operator()(char* p) const { std::free(p); }
};

}  // namespace

CairoSurface DrawEmf(std::vector<uint8_t>& emf, const SvgArea& area, double scale, MetafileSize size) {
  // EMF+ records are left out: Windows' own metafile player draws the EMF records.
  // No element prefix: with one, the converter closes clip paths without it.
  generatorOptions options{};
  options.svgDelimiter = true;
  options.emfplus = false;
  char* text = nullptr;
  size_t length = 0;
  const int converted = emf2svg(reinterpret_cast<char*>(emf.data()), emf.size(), &text, &length, &options);
  std::unique_ptr<char, FreeText> owned(text);
  if (!converted || !text) throw Error("the metafile is corrupt");
  std::string svg(text, length);
  owned.reset();
  FixEmfSvg(svg, scale);
  return RenderSvg(svg, area, size.width, size.height);
}

}  // namespace tavlin
