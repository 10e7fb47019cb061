// The first byte picks .trd or .scl; the rest is read as that image. Every
// file an image lists is read, and a file is added to it, which must give an
// image that reads back with the file on it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "base/error.h"
#include "screen/trdos_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const tavlin::DiskFormat format = data[0] % 2 ? tavlin::DiskFormat::Scl : tavlin::DiskFormat::Trd;
  tavlin::DiskImage image;
  try {
    image = tavlin::ReadDiskImage(std::vector<uint8_t>(data + 1, data + size), format, "f");
  } catch (const tavlin::Error&) {
    return 0;
  }
  for (const tavlin::DiskFile& file : image.files) {
    const std::vector<uint8_t> bytes = tavlin::DiskFileData(image, file);
    Check(file.deleted || bytes.size() == file.length);
  }
  tavlin::DiskFile added;
  added.name = "fuzz";
  const std::vector<uint8_t> screen(6912, 0x55);
  try {
    const tavlin::DiskImage after = tavlin::ReadDiskImage(tavlin::AddDiskFile(image, added, screen, true, "f"), format, "f");
    const tavlin::DiskFile* found = tavlin::FindDiskFile(after, "fuzz", 'C');
    Check(found && tavlin::DiskFileData(after, *found) == screen);
  } catch (const tavlin::Error&) {
  }
  return 0;
}
