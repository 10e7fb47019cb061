#include "picture/png_reader.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "picture/picture_size.h"
#include "picture/rgba_picture.h"
#include "base/error.h"

namespace tavlin {

namespace {

// libpng's limits: no chunk's data (a colour profile, compressed text) above 8 MB
// decompressed, and no more than this many ancillary chunks kept.
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t(8) << 20;
constexpr png_uint_32 kMaxCachedChunks = 128;

constexpr size_t kMessageSize = 200;
constexpr int kMaxWarnings = 8;

// What libpng's callbacks see. They run inside libpng's C frames, so they only
// copy into fixed buffers: nothing there may throw.
struct Source {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
  bool ranOut = false;  // the data ended before libpng was done
  char error[kMessageSize] = "";
  char warnings[kMaxWarnings][kMessageSize] = {};
  int warningCount = 0;
};

Source& SourceOf(png_structp png) { return *static_cast<Source*>(png_get_error_ptr(png)); }

void OnError(png_structp png, png_const_charp message) {
  Source& s = SourceOf(png);
  if (!s.error[0]) std::snprintf(s.error, kMessageSize, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp png, png_const_charp message) {
  Source& s = SourceOf(png);
  if (s.warningCount < kMaxWarnings) std::snprintf(s.warnings[s.warningCount++], kMessageSize, "%s", message);
}

void OnRead(png_structp png, png_bytep out, size_t count) {
  Source& s = *static_cast<Source*>(png_get_io_ptr(png));
  if (count > s.bytes.size() - s.pos) {
    s.ranOut = true;
    png_error(png, "the file ends early");
  }
  std::memcpy(out, s.bytes.data() + s.pos, count);
  s.pos += count;
}

struct Header {
  png_uint_32 width = 0, height = 0;
  int passes = 1;
};

// The steps that can longjmp are small C-style functions holding nothing with a
// destructor; each returns false once libpng has reported an error.
bool ReadHeader(png_structp png, png_infop info, Header* header) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  header->width = png_get_image_width(png, info);
  header->height = png_get_image_height(png, info);
  // Everything becomes 8-bit RGBA: palettes and low-depth grey expanded,
  // transparency as alpha, 16 bits rounded to 8.
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  header->passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return true;
}

bool ReadRows(png_structp png, png_bytep* rows, png_uint_32 height, int passes, png_uint_32* rowsDone) {
  if (setjmp(png_jmpbuf(png))) return false;
  for (int pass = 0; pass < passes; ++pass)
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, rows[y], nullptr);
      if (pass == passes - 1) *rowsDone = y + 1;
    }
  return true;
}

bool ReadEnd(png_structp png) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_end(png, nullptr);
  return true;
}

class Decoder {
 public:
  explicit Decoder(Source& source) {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnError, OnWarning);
    if (png_) info_ = png_create_info_struct(png_);
    if (!png_ || !info_) throw Error("not enough memory for the PNG decoder");
    png_set_read_fn(png_, &source, OnRead);
    png_set_user_limits(png_, png_uint_32(kMaxPictureSide), png_uint_32(kMaxPictureSide));
    png_set_chunk_malloc_max(png_, kMaxChunkBytes);
    png_set_chunk_cache_max(png_, kMaxCachedChunks);
  }
  ~Decoder() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// libpng's words for the user, with the file's part they concern.
std::string Reason(const Source& s, const char* where) {
  if (s.ranOut) return std::string("the file ends ") + where;
  return std::string("the PNG data is damaged ") + where + " (" + s.error + ")";
}

}  // namespace

Bitmap ReadPng(std::span<const uint8_t> file, DecodeNotes& notes) {
  if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0)
    throw Error("it is not a PNG file (it does not start with the PNG signature)");
  Source source;
  source.bytes = file;
  Decoder decoder(source);
  auto tellWarnings = [&] {
    for (int i = 0; i < source.warningCount; ++i) notes.libraryMessages.push_back(std::string("libpng: ") + source.warnings[i]);
    source.warningCount = 0;
  };

  Header header;
  const bool headerRead = ReadHeader(decoder.png(), decoder.info(), &header);
  tellWarnings();
  if (!headerRead) {
    if (std::strstr(source.error, "exceeds user limit") || std::strstr(source.error, "Image width") ||
        std::strstr(source.error, "Image height"))
      throw Error("the PNG's size is over the limit of " + std::to_string(kMaxPictureSide) + " pixels a side (" +
                  source.error + ")");
    throw Error(Reason(source, "inside the PNG's header"));
  }
  CheckPictureSize(header.width, header.height);
  if (png_get_rowbytes(decoder.png(), decoder.info()) != size_t(header.width) * 4)
    throw Error("the PNG's pixel layout is not supported");

  std::vector<uint8_t> pixels(size_t(header.width) * header.height * 4, 0xFF);
  std::vector<png_bytep> rows(header.height);
  for (png_uint_32 y = 0; y < header.height; ++y) rows[y] = pixels.data() + size_t(y) * header.width * 4;
  png_uint_32 rowsDone = 0;
  const bool complete = ReadRows(decoder.png(), rows.data(), header.height, header.passes, &rowsDone);
  tellWarnings();
  if (!complete) {
    // Rows that were read are whole in a picture stored row after row; an interlaced one has only rough passes.
    if (header.passes > 1 || rowsDone == 0) throw Error(Reason(source, "inside the picture's data"));
    notes.warnings.push_back("the file ends after row " + std::to_string(rowsDone) + " of the picture's " +
                             std::to_string(header.height) + "; the rest is left white");
  } else if (!ReadEnd(decoder.png())) {
    // Everything after the picture data (text, time) draws nothing.
    notes.libraryMessages.push_back(std::string("libpng: after the picture data: ") +
                                    (source.ranOut ? "the file ends early" : source.error));
  }
  tellWarnings();
  rows = {};

  Bitmap picture(int(header.width), int(header.height));
  for (png_uint_32 y = 0; y < rowsDone; ++y) {
    const uint8_t* p = pixels.data() + size_t(y) * header.width * 4;
    for (png_uint_32 x = 0; x < header.width; ++x, p += 4) picture.setPixel(int(x), int(y), OverWhite(p[0], p[1], p[2], p[3]));
  }
  return picture;
}

}  // namespace tavlin
