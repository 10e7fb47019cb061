#include "cli/input_picture.h"

#include "cli/args.h"
#include "cli/console.h"
#include "cli/standard_streams.h"
#include "picture/file_bytes.h"
#include "picture/picture_signature.h"
#include "picture/loader/picture_loader.h"
#include "screen/error.h"

namespace tavlin::cli {

namespace {

std::vector<uint8_t> StandardInputPicture() {
  std::vector<uint8_t> bytes = ReadStandardInput(kMaxPictureFileBytes + 1);
  if (bytes.size() > kMaxPictureFileBytes)
    throw Error(std::string("Cannot load picture ") + kStandardInputName + ": it holds more than 1 GB");
  return bytes;
}

// "read photo.jpg: 800x600 pixels"; `how` tells more after the name.
void TellRead(const std::string& name, const Bitmap& picture, const std::string& how = "") {
  TheConsole().detail("read " + name + how + ": " + std::to_string(picture.width()) + "x" +
                      std::to_string(picture.height()) + " pixels");
}

}  // namespace

std::string ParsePictureFormat(const std::string& text) {
  const std::string extension = text.starts_with('.') ? text.substr(1) : text;
  if (!IsPictureExtension(extension))
    throw UsageError("--input-format takes a picture file extension ('tavlin-cli formats' lists them), not '" + text +
                     "'");
  return extension;
}

std::string InputName(const std::string& input) { return IsStandardStream(input) ? kStandardInputName : input; }

Bitmap LoadInputPicture(const std::string& input, const std::string& format) {
  if (!IsStandardStream(input)) {
    const Bitmap picture = LoadPicture(input);
    TellRead(input, picture);
    return picture;
  }
  const std::vector<uint8_t> bytes = StandardInputPicture();
  const std::string extension = format.empty() ? ExtensionFromSignature(bytes) : format;
  if (extension.empty())
    throw Error(std::string("Cannot load picture ") + kStandardInputName +
                ": its first bytes do not tell its format; give --input-format EXT");
  const Bitmap picture = LoadPictureBytes(bytes, extension, kStandardInputName);
  TellRead("standard input", picture, " as " + extension + ", " + std::to_string(bytes.size()) + " bytes");
  return picture;
}

}  // namespace tavlin::cli
