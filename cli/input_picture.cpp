#include "cli/input_picture.h"

#include "cli/args.h"
#include "cli/console.h"
#include "cli/standard_streams.h"
#include "picture/file_bytes.h"
#include "picture/picture_signature.h"
#include "picture/loader/picture_loader.h"
#include "base/error.h"
#include "screen/layout.h"

namespace tavlin::cli {

namespace {

std::vector<uint8_t> StandardInputPicture() {
  std::vector<uint8_t> bytes = ReadStandardInput(kMaxPictureFileBytes + 1);
  if (bytes.size() > kMaxPictureFileBytes)
    throw Error(std::string("Cannot load picture ") + kStandardInputName + ": it holds more than 1 GB");
  return bytes;
}

// "read photo.jpg: 800x600 pixels", then the libraries' own messages; `how`
// tells more after the name.
void TellRead(const std::string& name, const LoadedPicture& loaded, const std::string& how = "") {
  TheConsole().detail("read " + name + how + ": " + std::to_string(loaded.picture.width()) + "x" +
                      std::to_string(loaded.picture.height()) + " pixels");
  for (const std::string& message : loaded.libraryMessages) TheConsole().detail("warning: " + message);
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

LoadedPicture LoadInputPicture(const std::string& input, const std::string& format) {
  if (!IsStandardStream(input)) {
    LoadedPicture loaded = LoadPicture(input);
    TellRead(input, loaded);
    return loaded;
  }
  const std::vector<uint8_t> bytes = StandardInputPicture();
  if (bytes.empty()) throw Error(std::string("Cannot load picture ") + kStandardInputName + ": it is empty");
  const std::string extension = format.empty() ? ExtensionFromSignature(bytes) : format;
  if (extension.empty())
    throw Error(std::string("Cannot load picture ") + kStandardInputName +
                ": its first bytes do not tell its format; give --input-format EXT");
  LoadedPicture loaded = DecodePicture(bytes, extension, kStandardInputName);
  TellRead("standard input", loaded, " as " + extension + ", " + std::to_string(bytes.size()) + " bytes");
  return loaded;
}

Bitmap AsIsPicture(Bitmap picture, const std::string& input, bool wide) {
  const bool hires = wide && picture.width() == kHiresWidth;
  if ((picture.width() != kScreenWidth && !hires) || picture.height() != kScreenHeight)
    throw Error("Cannot use " + InputName(input) + " as it is: it is " + std::to_string(picture.width()) + "x" +
                std::to_string(picture.height()) + ", not 256x192" + (wide ? " or 512x192" : ""));
  return picture;
}

}  // namespace tavlin::cli
