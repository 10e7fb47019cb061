// A palette file's text: it gives sixteen colours, or an error that names the
// file and a line; either way every renderer draws with what it gave.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "base/error.h"
#include "screen/frame_render.h"
#include "screen/palette_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  tavlin::DisplayPalette palette;
  try {
    palette = tavlin::ParsePaletteText(text, "fuzz.pal");
  } catch (const tavlin::Error& e) {
    const std::string message = e.what();
    Check(message.starts_with("Cannot use palette fuzz.pal: line "));
    return 0;
  }
  const std::vector<tavlin::Frame> frames = tavlin::DecodeFrames(tavlin::ScreenMode::GigaScreen, tavlin::ScreenBytes());
  for (const tavlin::RenderKind kind : {tavlin::RenderKind::Preview, tavlin::RenderKind::BlendLinear}) {
    const tavlin::Bitmap b = tavlin::RenderFrames(tavlin::ScreenMode::GigaScreen, frames, {kind, 1}, palette);
    Check(b.pixel(0, 0) == palette.colours[0]);
  }
  return 0;
}
