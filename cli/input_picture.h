#pragma once
// INPUT of the commands that read a picture: a file, or "-" for standard input,
// whose format --input-format names or its first bytes tell.
#include <string>

#include "picture/loader/picture_loader.h"

namespace tavlin::cli {

// "--input-format EXT": EXT without a leading dot, checked against the picture
// readers; a usage error names the option when no reader has it.
std::string ParsePictureFormat(const std::string& text);

// The decoded picture at its own size, with what the load survived. `format`
// empty: the file's extension, or for standard input its signature, decides.
// With -v the picture's name and size are told, and what the decoding
// libraries said. Throws tavlin::Error naming the picture and the reason.
LoadedPicture LoadInputPicture(const std::string& input, const std::string& format);

// The name messages use for INPUT: "(standard input)" for "-".
std::string InputName(const std::string& input);

// `picture` for --as-is: it must be 256x192, or with `wide` also 512x192 (Timex
// hi-res); else throws tavlin::Error naming INPUT and its size.
Bitmap AsIsPicture(Bitmap picture, const std::string& input, bool wide);

}  // namespace tavlin::cli
