#include "export/data_parts.h"

#include <span>

#include "screen/layout.h"
#include "screen/multicolor_layout.h"
#include "screen/palette_screen.h"

namespace tavlin {

namespace {

constexpr const char* kScreenLines = "lines in the Spectrum's screen order";
constexpr const char* kLinearLines = "lines top to bottom";

std::vector<uint8_t> Bytes(std::span<const uint8_t> all, int offset, int size) {
  const auto part = all.subspan(size_t(offset), size_t(size));
  return {part.begin(), part.end()};
}

// One screen's two parts, bitmap and attributes, at `offset` in the file.
void AddScreen(std::vector<DataPart>& parts, ScreenMode mode, std::span<const uint8_t> bytes, int offset,
               std::optional<DataLayout> layout) {
  if (mode == ScreenMode::Normal || mode == ScreenMode::GigaScreen || mode == ScreenMode::UlaPlus) {
    parts.push_back({"", std::string("the bitmap, 32 bytes a pixel line, ") + kScreenLines,
                     Bytes(bytes, offset, kBitmapSize)});
    parts.push_back({"", "the attributes, one per 8x8 cell, 32 a character row, rows top to bottom",
                     Bytes(bytes, offset + kBitmapSize, kAttributeSize)});
    return;
  }
  const bool screenOrder = layout == DataLayout::Screen;
  const char* lines = screenOrder ? kScreenLines : kLinearLines;
  std::vector<uint8_t> bitmap = Bytes(bytes, offset, kBitmapSize);
  if (screenOrder) bitmap = PlainToScreenOrder(bitmap);
  parts.push_back({"", std::string("the bitmap, 32 bytes a pixel line, ") + lines, std::move(bitmap)});
  if (mode == ScreenMode::MultiColor4 || mode == ScreenMode::MultiColor2) {
    // One attribute row per cell row, top to bottom in either layout.
    const std::string cell = mode == ScreenMode::MultiColor4 ? "8x4" : "8x2";
    parts.push_back({"", "the attributes, one per " + cell + " cell, 32 a cell row, rows top to bottom",
                     Bytes(bytes, offset + kBitmapSize, ModeInfo(mode).rawSize - kBitmapSize)});
    return;
  }
  std::vector<uint8_t> attrs = Bytes(bytes, offset + kBitmapSize, kBitmapSize);
  if (screenOrder) attrs = PlainToScreenOrder(attrs);
  parts.push_back({"", std::string("the attributes, one per 8x1 cell, 32 a pixel line, ") + lines, std::move(attrs)});
}

void AddTimexHires(std::vector<DataPart>& parts, std::span<const uint8_t> bytes) {
  parts.push_back({"", std::string("the even byte columns' bitmap (shown from 0x4000), ") + kScreenLines,
                   Bytes(bytes, 0, kBitmapSize)});
  parts.push_back({"", std::string("the odd byte columns' bitmap (shown from 0x6000), ") + kScreenLines,
                   Bytes(bytes, kBitmapSize, kBitmapSize)});
  parts.push_back({"", "the Timex screen mode port's value, 6 | ink << 3", Bytes(bytes, 2 * kBitmapSize, 1)});
}

}  // namespace

std::vector<std::string> PartNames(ScreenMode mode) {
  switch (mode) {
    case ScreenMode::ThreeColor: return {"red", "green", "blue"};
    case ScreenMode::Normal:
    case ScreenMode::MultiColor:
    case ScreenMode::MultiColor4:
    case ScreenMode::MultiColor2: return {"bitmap", "attrs"};
    case ScreenMode::UlaPlus: return {"bitmap", "attrs", "palette"};
    case ScreenMode::Layer2: return {"palette", "pixels"};
    case ScreenMode::TimexHires: return {"even", "odd", "port"};
    case ScreenMode::GigaScreen:
    case ScreenMode::DoubleMultiColor: break;
  }
  return {"bitmap", "attrs", "2_bitmap", "2_attrs"};
}

bool HasDataLayout(ScreenMode mode) {
  return mode == ScreenMode::MultiColor || mode == ScreenMode::DoubleMultiColor || mode == ScreenMode::MultiColor4 ||
         mode == ScreenMode::MultiColor2;
}

std::vector<DataPart> ScreenParts(ScreenMode mode, const ScreenBytes& screen, std::optional<DataLayout> layout) {
  const std::span<const uint8_t> bytes(screen);
  std::vector<DataPart> parts;
  switch (mode) {
    case ScreenMode::ThreeColor:
      for (int p = 0; p < 3; ++p)
        parts.push_back({"", "the " + PartNames(mode)[size_t(p)] + " plane, 32 bytes a pixel line, " + kScreenLines,
                         Bytes(bytes, p * kBitmapSize, kBitmapSize)});
      break;
    case ScreenMode::Normal:
    case ScreenMode::MultiColor:
    case ScreenMode::MultiColor4:
    case ScreenMode::MultiColor2: AddScreen(parts, mode, bytes, 0, layout); break;
    case ScreenMode::TimexHires: AddTimexHires(parts, bytes); break;
    case ScreenMode::GigaScreen:
    case ScreenMode::DoubleMultiColor:
      AddScreen(parts, mode, bytes, 0, layout);
      AddScreen(parts, mode, bytes, ModeInfo(mode).rawSize / 2, layout);
      break;
    case ScreenMode::UlaPlus:
      AddScreen(parts, mode, bytes, 0, layout);
      parts.push_back({"", "the palette, 64 GRB 3:3:2 bytes: four of 8 inks then 8 papers, chosen by flash and bright",
                       Bytes(bytes, kScreenSize, kUlaPlusPaletteSize)});
      break;
    case ScreenMode::Layer2: {
      // A page without a palette of its own shows the default one.
      const bool own = bytes.size() > size_t(kLayer2PixelsSize);
      const auto& standard = Layer2DefaultPalette();
      parts.push_back({"", "the palette, 256 entries of two bytes: RRRGGGBB, then the low bit of blue",
                       own ? Bytes(bytes, 0, kLayer2PaletteSize) : std::vector<uint8_t>(standard.begin(), standard.end())});
      parts.push_back({"", "the pixels, one palette index each, 256 a line, lines top to bottom",
                       Bytes(bytes, own ? kLayer2PaletteSize : 0, kLayer2PixelsSize)});
      break;
    }
  }
  const std::vector<std::string> names = PartNames(mode);
  for (size_t i = 0; i < parts.size(); ++i) parts[i].name = names[i];
  return parts;
}

std::string PartFileSuffix(ScreenMode mode, const std::string& name) {
  if (name == "palette") return mode == ScreenMode::Layer2 ? ".nxp" : ".pal";
  return "." + name + ".bin";
}

}  // namespace tavlin
