#include "screen/plus3dos.h"

#include <cstring>

namespace tavlin {

namespace {

constexpr char kSignature[] = "PLUS3DOS\x1A";  // the soft end-of-file mark follows the name
constexpr size_t kSignatureSize = sizeof kSignature - 1;

}  // namespace

bool IsPlus3DosHeader(const uint8_t* data, size_t size) {
  if (size < size_t(kPlus3DosHeaderSize) || std::memcmp(data, kSignature, kSignatureSize) != 0) return false;
  unsigned sum = 0;
  for (int i = 0; i < kPlus3DosHeaderSize - 1; ++i) sum += data[i];
  return uint8_t(sum) == data[kPlus3DosHeaderSize - 1];
}

}  // namespace tavlin
