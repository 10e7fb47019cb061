#pragma once
// The converters' planes hold exactly one 256x192 screen: a picture of any
// other size is refused before anything is read from it.
#include <string>
#include <string_view>

#include "screen/bitmap.h"
#include "base/error.h"
#include "screen/layout.h"

namespace tavlin {

inline void RequireScreenPicture(const Bitmap& picture, std::string_view converter) {
  if (picture.width() == kScreenWidth && picture.height() == kScreenHeight) return;
  throw Error("Cannot convert to " + std::string(converter) + ": the picture is " + std::to_string(picture.width()) +
              "x" + std::to_string(picture.height()) + ", not 256x192");
}

}  // namespace tavlin
