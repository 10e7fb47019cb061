// Whole-output locks: every mode and setting converts fixed pictures to bytes
// and previews whose hashes were recorded once. Any change to a distance, a
// share, a weight, a rounding or a tie rule anywhere in a conversion moves a
// hash, even where the fast and the literal search move together.
// The stored values are never changed to make a test pass.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "convert/convert.h"
#include "lock_table.h"
#include "page_modes.h"
#include "photo_pictures.h"
#include "picture/sample_picture.h"
#include "pictures.h"
#include "support/fnv1a.h"

namespace tavlin {
namespace {

struct Picture {
  const char* name;
  std::function<Bitmap()> make;
};

const Picture kPictures[] = {
    {"sample", SamplePicture},
    {"noise", [] { return NoisePicture(); }},
    {"portrait", PortraitPicture},
    {"still-life", StillLifePicture},
};

struct Setting {
  std::string name;
  int topPriority = 75;  // slider value
  DitherMode dither = DitherMode::Stucki;
  int depth = 32;
};

std::vector<Setting> Settings(ScreenMode mode) {
  switch (mode) {
    case ScreenMode::MultiColor:
    case ScreenMode::DoubleMultiColor: {
      std::vector<Setting> settings;
      for (const int top : {0, 40, 75, 100}) settings.push_back({"top priority " + std::to_string(top), top});
      return settings;
    }
    case ScreenMode::ThreeColor: {
      std::vector<Setting> settings;
      const std::pair<DitherMode, const char*> dithers[] = {
          {DitherMode::Nearest, "nearest"}, {DitherMode::FloydSteinberg, "floyd-steinberg"}, {DitherMode::Stucki, "stucki"}};
      for (const auto& [dither, name] : dithers)
        for (const int depth : {16, 24, 32})
          settings.push_back({std::string(name) + " at " + std::to_string(depth), 75, dither, depth});
      return settings;
    }
    default:
      break;
  }
  return {{"default"}};
}

using test::Lock;

// Recorded on the converters as first built; see the comment at the top.
constexpr Lock kLocks[] = {
    {"sample", "ns", "default", 0x4b7e7c9b1b7944f9u, 0xb2c05185622aeb5au},
    {"sample", "mc", "top priority 0", 0x07e1bb9f187d1391u, 0x675113716bedee60u},
    {"sample", "mc", "top priority 40", 0x6decbe808265a84du, 0x0fbe7bae8c2b98d4u},
    {"sample", "mc", "top priority 75", 0xe8cf0104ea80bf83u, 0xba2bcf73bcd53164u},
    {"sample", "mc", "top priority 100", 0x3ffb6633342b40d3u, 0x5d8d7db25bc9f726u},
    {"sample", "gs", "default", 0x748dbe47d43548cau, 0x2b1781148d2365aeu},
    {"sample", "mcx", "top priority 0", 0x0fc9e3f38d02f57bu, 0xc28c7f34a1511ef0u},
    {"sample", "mcx", "top priority 40", 0x7f48173cbba37e8bu, 0xf6d6c03fc96c2324u},
    {"sample", "mcx", "top priority 75", 0x44cb6ed317fa926au, 0xa286b011bd9a36cdu},
    {"sample", "mcx", "top priority 100", 0xd72f02962301a7ecu, 0x5f257ce6d31b3deau},
    {"sample", "3c", "nearest at 16", 0x7cbffc2fe1c5e5d2u, 0x3c91b390f6a9affau},
    {"sample", "3c", "nearest at 24", 0x7cbffc2fe1c5e5d2u, 0x3c91b390f6a9affau},
    {"sample", "3c", "nearest at 32", 0x7cbffc2fe1c5e5d2u, 0x3c91b390f6a9affau},
    {"sample", "3c", "floyd-steinberg at 16", 0x0dab207ec3e8d3a8u, 0xbafb8acef1e125d3u},
    {"sample", "3c", "floyd-steinberg at 24", 0xf735d4b58cbabd22u, 0x065878109300c103u},
    {"sample", "3c", "floyd-steinberg at 32", 0xf735d4b58cbabd22u, 0x065878109300c103u},
    {"sample", "3c", "stucki at 16", 0xe3b75d9bef6b13a6u, 0x9fe92d42d402bf98u},
    {"sample", "3c", "stucki at 24", 0x50a8c4e24bbf5a2cu, 0x72c92fa2be1e142au},
    {"sample", "3c", "stucki at 32", 0x50a8c4e24bbf5a2cu, 0x72c92fa2be1e142au},
    {"noise", "ns", "default", 0x96f1e238b8d4c622u, 0xb93cc1a3c5d22eecu},
    {"noise", "mc", "top priority 0", 0x488d977fb1704bebu, 0xd7c2f1c91689acd6u},
    {"noise", "mc", "top priority 40", 0xec2522daa71c4e0au, 0x434d058e310333c6u},
    {"noise", "mc", "top priority 75", 0x5116c2d9b6769db9u, 0x496aba852db6e646u},
    {"noise", "mc", "top priority 100", 0xa667af216cf37224u, 0xfa9f5bbcd149ca2cu},
    {"noise", "gs", "default", 0x22765c78350c813au, 0xdc8c1f4bcdafba36u},
    {"noise", "mcx", "top priority 0", 0x3079ed9bdb020d73u, 0xf21f2794ad548790u},
    {"noise", "mcx", "top priority 40", 0x9cc59de293b24a1bu, 0x7d35621068048195u},
    {"noise", "mcx", "top priority 75", 0x2ac1785bf60892c9u, 0x6c73d4c5f60ff818u},
    {"noise", "mcx", "top priority 100", 0xf2e64570fe751bc3u, 0x58b20cd5e599810bu},
    {"noise", "3c", "nearest at 16", 0x00873d058d9f8770u, 0x3def69a27a423dd2u},
    {"noise", "3c", "nearest at 24", 0x00873d058d9f8770u, 0x3def69a27a423dd2u},
    {"noise", "3c", "nearest at 32", 0x00873d058d9f8770u, 0x3def69a27a423dd2u},
    {"noise", "3c", "floyd-steinberg at 16", 0xfd929f56ebd7658cu, 0x2323b6ce5c5954b7u},
    {"noise", "3c", "floyd-steinberg at 24", 0xe8ffe22a1ce4b38au, 0xa72b9a891ee84391u},
    {"noise", "3c", "floyd-steinberg at 32", 0xe8ffe22a1ce4b38au, 0xa72b9a891ee84391u},
    {"noise", "3c", "stucki at 16", 0xa71d1dc38effecdbu, 0x6346d3ad3a18c472u},
    {"noise", "3c", "stucki at 24", 0x019891b9eee60afcu, 0x3f9a2bda2770e0fau},
    {"noise", "3c", "stucki at 32", 0x019891b9eee60afcu, 0x3f9a2bda2770e0fau},
    {"portrait", "ns", "default", 0x00cd8c783ddd2a8bu, 0xdd5c37476fb72abau},
    {"portrait", "mc", "top priority 0", 0xc554378aa4467ebbu, 0x36cece1a3239c9a6u},
    {"portrait", "mc", "top priority 40", 0x6428f48600639f8au, 0x8e3e5852c6597d58u},
    {"portrait", "mc", "top priority 75", 0x0b8b82d4a683ff0eu, 0xcb489f987f122196u},
    {"portrait", "mc", "top priority 100", 0x0c090cf97808d3e6u, 0x3d5fe325ae90bddau},
    {"portrait", "gs", "default", 0xe46a3b9df60b1776u, 0xde3fb68817a01aa8u},
    {"portrait", "mcx", "top priority 0", 0xea2bf1a9a04cb5dcu, 0xd9308c6efdcfcab8u},
    {"portrait", "mcx", "top priority 40", 0xdd1d7f98c19ff7adu, 0x76d5b1c9e3bb34b2u},
    {"portrait", "mcx", "top priority 75", 0x67a6e00920ba04ffu, 0x96d0534cc2a8252du},
    {"portrait", "mcx", "top priority 100", 0x96bd0851bd247237u, 0x6c8fea3385dde1f1u},
    {"portrait", "3c", "nearest at 16", 0x53c9b84fc72a81bdu, 0xb3635ff8bb341bcdu},
    {"portrait", "3c", "nearest at 24", 0x53c9b84fc72a81bdu, 0xb3635ff8bb341bcdu},
    {"portrait", "3c", "nearest at 32", 0x53c9b84fc72a81bdu, 0xb3635ff8bb341bcdu},
    {"portrait", "3c", "floyd-steinberg at 16", 0xd6b46d3ea5b3c1e4u, 0xbe72233754baaf6fu},
    {"portrait", "3c", "floyd-steinberg at 24", 0xb261b00f94277d03u, 0x6becdba476f058eau},
    {"portrait", "3c", "floyd-steinberg at 32", 0xb261b00f94277d03u, 0x6becdba476f058eau},
    {"portrait", "3c", "stucki at 16", 0xc950b38c2941ca75u, 0x52de1cb3cfcfe362u},
    {"portrait", "3c", "stucki at 24", 0x35db202a77b4f78eu, 0xcd8b5b0ecd638b0bu},
    {"portrait", "3c", "stucki at 32", 0x35db202a77b4f78eu, 0xcd8b5b0ecd638b0bu},
    {"still-life", "ns", "default", 0x0324a4053a06a20bu, 0xdfe350d3af353ec0u},
    {"still-life", "mc", "top priority 0", 0xce34f84003297080u, 0x025bc06e92c2be66u},
    {"still-life", "mc", "top priority 40", 0x912485997229a13bu, 0xc8b11b1d40533c9eu},
    {"still-life", "mc", "top priority 75", 0xddb321148bf7051bu, 0xe45a877a82995d1au},
    {"still-life", "mc", "top priority 100", 0x102b51916ae9262cu, 0xca520bf8a279ddecu},
    {"still-life", "gs", "default", 0x79d36aa234225244u, 0xd3f03295a148a0edu},
    {"still-life", "mcx", "top priority 0", 0xd3fb95247ca77a6fu, 0x9c7cbeade2e83f2au},
    {"still-life", "mcx", "top priority 40", 0xd46e816b064cae8au, 0x159087491c209732u},
    {"still-life", "mcx", "top priority 75", 0xf013fdb4c3c545e0u, 0xb68102f067cfb481u},
    {"still-life", "mcx", "top priority 100", 0x85299d97fca550ecu, 0xa46584342b80d6f4u},
    {"still-life", "3c", "nearest at 16", 0x7de677bbebb59080u, 0xc2feff2e47bea1c9u},
    {"still-life", "3c", "nearest at 24", 0x7de677bbebb59080u, 0xc2feff2e47bea1c9u},
    {"still-life", "3c", "nearest at 32", 0x7de677bbebb59080u, 0xc2feff2e47bea1c9u},
    {"still-life", "3c", "floyd-steinberg at 16", 0x549d93110302c437u, 0xa9838aa479413684u},
    {"still-life", "3c", "floyd-steinberg at 24", 0xe5cc14158a6e241bu, 0x7c7557ebe58bf85fu},
    {"still-life", "3c", "floyd-steinberg at 32", 0xe5cc14158a6e241bu, 0x7c7557ebe58bf85fu},
    {"still-life", "3c", "stucki at 16", 0xd07a4a49909649deu, 0xd52473743eef203du},
    {"still-life", "3c", "stucki at 24", 0xebfcf9d4e01a97d3u, 0x050697f5adefa63eu},
    {"still-life", "3c", "stucki at 32", 0xebfcf9d4e01a97d3u, 0x050697f5adefa63eu},
};

using test::PageMode;
using test::kPageModes;

void PrintTo(const Picture& picture, std::ostream* os) { *os << picture.name; }

class WholeOutputLock : public ::testing::TestWithParam<std::tuple<Picture, PageMode>> {};

// Asked whether to go on, always says yes: a conversion that is never
// stopped gives the same bytes as one that is never asked.
class AlwaysGoOn : public ConvertProgress {
 public:
  void setPosition(int) override {}
  bool goOn() override { return ++questions, true; }
  std::atomic<int> questions{0};
};

TEST_P(WholeOutputLock, BytesAndPreviewAsRecorded) {
  const auto& [picture, mode] = GetParam();
  const Bitmap source = picture.make();
  for (const Setting& setting : Settings(mode.mode)) {
    const std::atomic<double> topPriority{TopPriorityFactor(setting.topPriority)};
    AlwaysGoOn progress;
    ConvertOptions options;
    options.progress = &progress;
    options.topPriority = &topPriority;
    options.ditherMode = setting.dither;
    options.screenDepth = setting.depth;
    const ConvertResult result = Convert(mode.mode, source, options);
    EXPECT_GE(progress.questions, 24) << setting.name;
    const uint64_t bytes = test::HashBytes(result.bytes), preview = test::HashBitmap(result.preview);
    const std::string actual = test::LockLine(picture.name, mode.name, setting.name, bytes, preview);
    const Lock* lock = test::FindLock(kLocks, picture.name, mode.name, setting.name);
    if (!lock) {
      ADD_FAILURE() << "no lock recorded; the conversion gives\n" << actual;
      continue;
    }
    EXPECT_EQ(bytes, lock->bytes) << setting.name << ": bytes changed; the conversion gives\n" << actual;
    EXPECT_EQ(preview, lock->preview) << setting.name << ": preview changed; the conversion gives\n" << actual;
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, WholeOutputLock,
                         ::testing::Combine(::testing::ValuesIn(kPictures), ::testing::ValuesIn(kPageModes)),
                         [](const auto& info) {
                           std::string name = std::string(std::get<0>(info.param).name) + "_" +
                                              std::get<1>(info.param).name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace tavlin
