// The first byte picks a mode and whether the file has a Hobeta header; the rest
// is read as that mode's file and also decoded as that mode's screen as it stands.
// The leading bytes serve as a file name for the Hobeta header and recognition.
// One mode per input keeps the runs quick; every mode is reached through the first byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "screen/hobeta.h"
#include "screen/layout.h"
#include "screen/screen_decode.h"
#include "screen/screen_file.h"

namespace {

void FuzzName(const uint8_t* data, size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), std::min<size_t>(size, 64));
  tavlin::ScreenBytes header;
  tavlin::BuildHobetaHeader(name, int32_t(std::min<size_t>(size, tavlin::kHobetaMaxDataLength)), header);
  Check(int(header.size()) == tavlin::kHobetaHeaderSize);
  for (int i = 0; i < 8; ++i) Check(tavlin::ByteAt(header, i) >= 0x20 && tavlin::ByteAt(header, i) < 0x7F);
  (void)tavlin::IsHobetaName(name);
}

void FuzzLoad(const uint8_t* data, size_t size, const tavlin::ScreenModeInfo& mode, bool hobeta) {
  const tavlin::LoadedScreen loaded = tavlin::LoadScreenBytes(data, size, mode.mode, hobeta);
  const size_t body = hobeta ? size - std::min<size_t>(size, tavlin::kHobetaHeaderSize) : size;
  Check(loaded.hobeta == hobeta);
  Check(loaded.bytesNeeded == mode.rawSize);
  Check(size_t(loaded.bytesRead) == std::min(body, size_t(mode.rawSize)));
  const int32_t listSize = mode.mode == tavlin::ScreenMode::ThreeColor ? loaded.bytesRead : mode.rawSize;
  Check(int(loaded.bytes.size()) == listSize);
  Check(loaded.preview.width() == tavlin::kScreenWidth && loaded.preview.height() == tavlin::kScreenHeight);
  Check(loaded.shortFile() == !loaded.shortMessage("f").empty());
  // Recognition under a raw name reads the header only when the whole file is there.
  const bool recognised = tavlin::IsHobetaUnderRawName(data, size, int64_t(size), mode.mode);
  Check(!recognised || size == size_t(mode.rawSize) + tavlin::kHobetaHeaderSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzName(data, size);
  if (size == 0) return 0;
  const auto modes = tavlin::AllScreenModes();
  const tavlin::ScreenModeInfo& mode = modes[data[0] % modes.size()];
  const bool hobeta = (data[0] / modes.size()) % 2 == 1;
  FuzzLoad(data + 1, size - 1, mode, hobeta);
  tavlin::ScreenBytes bytes;
  bytes.assign(data + 1, data + size);
  const tavlin::Bitmap preview = tavlin::DecodeScreen(mode.mode, bytes);
  Check(preview.width() == tavlin::kScreenWidth && preview.height() == tavlin::kScreenHeight);
  return 0;
}
