// A picture file is read whole only when its header leaves it loadable: a sparse
// gigabyte whose header declares an impossible size is refused from its head.
#include "picture/file_bytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "picture/loader/picture_loader.h"
#include "support/error_of.h"
#include "picture_test_util.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

// The bytes this process has read so far, from /proc/self/io.
int64_t BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  int64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

std::vector<uint8_t> Header(std::initializer_list<std::pair<size_t, uint8_t>> bytes) {
  std::vector<uint8_t> header(64, 0);
  for (const auto& [at, value] : bytes) header[at] = value;
  return header;
}

TEST(FileBytes, ASparseGigabyteWithAnImpossibleHeaderIsRefusedFromItsHead) {
  struct Case {
    const char* name;
    std::vector<uint8_t> header;
    const char* size;
  };
  const Case cases[] = {
      {"wide.png",
       Header({{0, 0x89}, {1, 'P'}, {2, 'N'}, {3, 'G'}, {4, '\r'}, {5, '\n'}, {6, 0x1A}, {7, '\n'}, {11, 13},
               {12, 'I'}, {13, 'H'}, {14, 'D'}, {15, 'R'}, {17, 0x01}, {18, 0x86}, {19, 0xA0}, {23, 100}}),
       "100000x100"},
      {"large.bmp", Header({{0, 'B'}, {1, 'M'}, {14, 40}, {18, 0x00}, {19, 0x50}, {22, 0x00}, {23, 0x50}}),
       "20480x20480"},
      {"high.tga", Header({{2, 2}, {12, 10}, {14, 0xFF}, {15, 0xFF}, {16, 24}}), "10x65535"},
  };
  for (const Case& c : cases) {
    if (!BuildReads(c.name)) continue;  // a build without libpng reads no PNG at all
    SCOPED_TRACE(c.name);
    const test::TempFolder folder;
    const std::string path = folder.file(c.name);
    test::WriteBytes(path, c.header);
    std::filesystem::resize_file(path, std::uintmax_t(1) << 30);
    const int64_t before = BytesRead();
    const std::string error = ErrorOf([&] { LoadPicture(path); });
    EXPECT_THAT(error, ::testing::StartsWith("Cannot load picture " + path + ": the picture is " + c.size +
                                             " pixels; pictures "));
    EXPECT_LT(BytesRead() - before, int64_t(1) << 20);
  }
}

}  // namespace
}  // namespace tavlin::test
