#include "picture/qt/icon_reader.h"

#include "picture/icon_directory.h"
#include "picture/picture_size.h"
#include "picture/png_reader.h"
#include "picture/qt/qt_picture_reader.h"

namespace tavlin {

Bitmap ReadIcon(std::span<const uint8_t> file, DecodeNotes& notes) {
  IconChoice choice = ChooseIcon(file);
  CheckPictureSize(choice.entry.width, choice.entry.height);
  for (std::string& w : choice.warnings) notes.warnings.push_back(std::move(w));
  // Only the chosen picture reaches a decoder, so the others cost nothing however many there are.
  if (choice.entry.png) return ReadPng(file.subspan(choice.entry.offset, choice.entry.size), notes);
  return ReadWithQt(SingleIconFile(file, choice.entry), "ico", notes);
}

}  // namespace tavlin
