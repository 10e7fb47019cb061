#include "picture/qt/qt_picture_reader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstring>
#include <optional>
#include <string>

#include "picture/gif_layout.h"
#include "picture/jpeg_layout.h"
#include "picture/picture_size.h"
#include "picture/qt/qimage_bitmap.h"
#include "picture/qt/qt_messages.h"
#include "base/error.h"

namespace tavlin {

namespace {

// Matches kMaxPicturePixels at 32 bits a pixel.
constexpr int kAllocationLimitMb = int(kMaxPicturePixels * 4 >> 20);

constexpr std::string_view kJpegCategory = "qt.gui.imageio.jpeg: ";

// libjpeg's text of a message the JPEG plugin logged, or nothing for another plugin's.
std::optional<std::string> JpegText(const std::string& message) {
  if (!message.starts_with(kJpegCategory)) return std::nullopt;
  return message.substr(kJpegCategory.size());
}

constexpr const char* kFileCutShort = "the file ends before the picture's data does; the missing part shows grey";
constexpr const char* kScanCutShort = "the picture's data stops short inside a scan";

// What a libjpeg warning means for the picture, when it means damage.
std::optional<std::string> JpegDamage(const std::string& text) {
  if (text.find("Premature end of JPEG file") != std::string::npos) return kFileCutShort;
  if (text.starts_with("Corrupt JPEG data: premature end of data segment"))
    return std::string(kScanCutShort) + "; the rest of that scan shows grey";
  if (text.starts_with("Corrupt JPEG data") || text.starts_with("Inconsistent progression") ||
      text.starts_with("Invalid SOS parameters"))
    return "the picture's data is damaged (" + text + "); parts of the picture may be wrong";
  return std::nullopt;
}

// Why libjpeg refused the data, in the user's words.
std::string JpegFailure(const std::string& text) {
  if (text.starts_with("Not a JPEG file")) return "it is not a JPEG file (" + text + ")";
  if (text.find("contains no image") != std::string::npos)
    return "the file ends before the picture's data begins (" + text + ")";
  return "the JPEG data cannot be decoded (" + text + ")";
}

std::string FormatName(const char* format) {
  const std::string name = format;
  if (name == "ico") return "icon";
  if (name == "webp") return "WebP";
  return QByteArray(format).toUpper().toStdString();
}

// The decoded image, or tavlin::Error with the JPEG plugin's reason when there is one.
QImage Decode(std::span<const uint8_t> bytes, const char* format, DecodeNotes& notes) {
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);  // the extension picks the reader
  reader.setAutoTransform(true);           // EXIF orientation, as every viewer shows it
  reader.setAllocationLimit(kAllocationLimitMb);

  const QtMessageCapture capture;
  const QSize size = reader.size();
  if (size.isValid()) CheckPictureSize(size.width(), size.height());
  const QImage image = reader.read();
  std::optional<std::string> jpegText;
  for (const std::string& message : capture.messages()) {
    notes.libraryMessages.push_back(message);
    if (const auto text = JpegText(message)) {
      jpegText = text;
      if (const auto damage = JpegDamage(*text)) notes.warnings.push_back(*damage);
    }
  }
  if (image.isNull() && jpegText) throw Error(JpegFailure(*jpegText));
  // Qt's own text ("Unable to read image data") says nothing about the cause.
  if (image.isNull())
    throw Error("the " + FormatName(format) + " data is damaged and cannot be decoded (Qt: " +
                reader.errorString().toStdString() + ")");
  CheckPictureSize(image.width(), image.height());  // for readers that cannot tell the size beforehand
  return image;
}

void DropWarningsStartingWith(DecodeNotes& notes, const std::string& start) {
  std::erase_if(notes.warnings, [&](const std::string& w) { return w.starts_with(start); });
}

}  // namespace

Bitmap ReadWithQt(std::span<const uint8_t> bytes, const char* format, DecodeNotes& notes) {
  return BitmapOnWhite(Decode(bytes, format, notes));
}

Bitmap ReadJpeg(std::span<const uint8_t> bytes, DecodeNotes& notes) {
  const JpegLayout layout = ReadJpegLayout(bytes);
  const QImage image = Decode(bytes, "jpeg", notes);
  if (layout.truncated) {
    // libjpeg notices a cut only inside a scan, and then says so in its own way.
    DropWarningsStartingWith(notes, kScanCutShort);
    notes.warnings.push_back(kFileCutShort);
  }
  return BitmapOnWhite(image);
}

Bitmap ReadGif(std::span<const uint8_t> bytes, DecodeNotes& notes) {
  const GifLayout layout = ReadGifLayout(bytes);
  try {
    const QImage image = Decode(bytes, "gif", notes);
    if (layout.truncated) notes.warnings.push_back("the file ends inside the picture's data; the rest is left blank");
    return BitmapOnWhite(image);
  } catch (const Error&) {
    if (layout.truncated) throw Error("the file ends inside the picture's data");
    throw;
  }
}

Bitmap ReadWebp(std::span<const uint8_t> bytes, DecodeNotes& notes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WEBP", 4) != 0)
    throw Error("it is not a WebP file (it does not start with RIFF....WEBP)");
  const uint64_t declared = 8 + (uint64_t(bytes[4]) | uint64_t(bytes[5]) << 8 | uint64_t(bytes[6]) << 16 |
                                 uint64_t(bytes[7]) << 24);
  try {
    const QImage image = Decode(bytes, "webp", notes);
    if (bytes.size() < declared) notes.warnings.push_back("the file ends before the WebP data does; the picture may be incomplete");
    return BitmapOnWhite(image);
  } catch (const Error&) {
    if (bytes.size() < declared)
      throw Error("the file ends before the WebP data does (" + std::to_string(bytes.size()) + " of " +
                  std::to_string(declared) + " bytes)");
    throw;
  }
}

}  // namespace tavlin
