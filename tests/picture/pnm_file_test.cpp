// The binary Netpbm reader on headers it must refuse, and the PPM writer read back.
// The fixtures it reads are in the loader's reference table.
#include "picture/pnm_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture/picture_size.h"
#include "picture_test_util.h"
#include "base/error.h"

namespace tavlin {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(PnmFile, HeadersOutsideBinaryEightBitPicturesAreRefusedWithTheirReason) {
  struct Case {
    std::string bytes, reason;
  };
  const Case cases[] = {
      {"P3\n1 1\n255\n0 0 0\n", "P3 Netpbm file (plain text or 1 bit a pixel)"},
      {"P2\n1 1\n255\n0\n", "P2 Netpbm file"},
      {"P1\n1 1\n0\n", "P1 Netpbm file"},
      {"P4\n8 1\n\x55", "P4 Netpbm file"},
      {"P7\nWIDTH 1\nHEIGHT 1\nDEPTH 3\nMAXVAL 255\nENDHDR\n\0\0\0", "P7 Netpbm file (PAM)"},
      {"GIF89a", "not a Netpbm picture"},
      {"P", "not a Netpbm picture"},
      {"", "not a Netpbm picture"},
      {"P6\n1 1\n65535\n\0\0\0\0\0\0", "unsupported maxval 65535; only 255"},
      {"P5\n1 1\n15\n\0", "unsupported maxval 15"},
      {"P6\n1 1\n0\n\0\0\0", "maxval 0 is invalid"},
      {"P6\n1 1\n70000\n\0\0\0", "maxval 70000 is invalid"},
      {"P6\n1 x\n255\n", "header's height is not a number"},
      {"P6\n-1 1\n255\n", "header's width is not a number"},
      {"P6\n1 1\n", "truncated before its maxval"},
      {"P6 # a comment that never ends", "truncated before its width"},
      {"P6\n1 1\n255", "truncated after its header"},
      {"P6\n1 1\n255#\n\0\0\0", "maxval is not followed by white space"},
      {"P6\n1234567890123456789 1\n255\n", "width has too many digits"},
      {"P6\n0 1\n255\n", "no pixels"},
      {"P5\n40000 1\n255\n", "wider or higher than 32767 pixels"},
      {"P6\n32767 32767\n255\n", "more than 64 megapixels"},
      {"P6\n2 1\n255\n\1\2\3\4\5", "truncated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    try {
      ReadPnm(Bytes(c.bytes));
      ADD_FAILURE() << "read";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

TEST(PnmFile, GreyAndColourPixelsLandWhereTheyBelong) {
  const Bitmap grey = ReadPnm(Bytes(std::string("P5 3 1 255\n\x00\x80\xFF", 14)));
  ASSERT_EQ(grey.width(), 3);
  EXPECT_EQ(grey.pixel(1, 0), ColorRef::fromRgb(0x80, 0x80, 0x80));
  EXPECT_EQ(grey.pixel(2, 0), ColorRef::fromRgb(0xFF, 0xFF, 0xFF));
  const Bitmap colour = ReadPnm(Bytes(std::string("P6 1 2 255 \x01\x02\x03\xFA\xFB\xFC", 17)));
  ASSERT_EQ(colour.height(), 2);
  EXPECT_EQ(colour.pixel(0, 0), ColorRef::fromRgb(1, 2, 3));
  EXPECT_EQ(colour.pixel(0, 1), ColorRef::fromRgb(0xFA, 0xFB, 0xFC));
}

TEST(PnmFile, AWrittenPixmapReadsBackAsItWas) {
  const Bitmap picture = Reference("colours.ppm");
  const std::vector<uint8_t> bytes = EncodePpm(picture);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 11), "P6\n8 6\n255\n");
  EXPECT_EQ(bytes.size(), 11u + 8 * 6 * 3);
  EXPECT_TRUE(SamePicture(picture, ReadPnm(bytes)));
}

}  // namespace
}  // namespace tavlin
