#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "convert/convert_gs.h"
#include "convert/convert_mcx.h"
#include "picture/sample_picture.h"

namespace tavlin {
namespace {

namespace fs = std::filesystem;

class GsMcxCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tavlin_gs_mcx_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The exit code of tavlin-cli convert with `arguments`.
  int Convert(const std::string& arguments) {
    const std::string command = std::string(TAVLIN_CLI) + " convert " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::vector<uint8_t> Read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::string Path(const std::string& name) { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(GsMcxCli, GigaScreenByModeOrByExtension) {
  const std::vector<uint8_t> expected = ConvertGS(SamplePicture()).list.Data;
  ASSERT_EQ(expected.size(), 13824u);
  ASSERT_EQ(Convert("--sample -m gs " + Path("out.gsc")), 0);
  EXPECT_EQ(Read("out.gsc"), expected);
  ASSERT_EQ(Convert("--sample " + Path("out.img")), 0);
  EXPECT_EQ(Read("out.img"), expected);
}

TEST_F(GsMcxCli, DoubleMultiColorWithTopPriority) {
  ASSERT_EQ(Convert("--sample -m mcx " + Path("out.mcx")), 0);
  const std::vector<uint8_t> standard = Read("out.mcx");
  EXPECT_EQ(standard.size(), 24576u);
  EXPECT_EQ(standard, ConvertMCX(SamplePicture()).list.Data);

  ASSERT_EQ(Convert("--sample --top 40 --threads 1 " + Path("top.mcx")), 0);
  std::atomic<double> top(0.4);
  ConvertOptions options;
  options.topPriority = &top;
  EXPECT_EQ(Read("top.mcx"), ConvertMCX(SamplePicture(), options).list.Data);
  EXPECT_NE(Read("top.mcx"), standard);
}

}  // namespace
}  // namespace tavlin
