// tavlin-cli convert, run as a separate program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "convert/convert_mc.h"
#include "convert/convert_ns.h"
#include "picture/qt/image_files.h"
#include "picture/sample_picture.h"

namespace tavlin {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode;
  std::string errors;  // standard error
};

class ConvertCli : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) /
           ("tavlin_cli_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  Outcome run(const std::string& arguments) const {
    const std::string errors = path("stderr.txt");
    const std::string command = "'" TAVLIN_CLI "' convert " + arguments + " 2>'" + errors + "' >/dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(errors)};
  }

  static std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::vector<uint8_t> Bytes(const std::string& file) {
    const std::string s = Read(file);
    return {s.begin(), s.end()};
  }

  fs::path dir_;
};

TEST_F(ConvertCli, SampleToNormalScreenWithPreview) {
  const Outcome o = run("--sample -m ns '" + path("out.scr") + "' --preview '" + path("p.png") + "'");
  ASSERT_EQ(o.exitCode, 0) << o.errors;
  const ConvertResult expected = ConvertNS(SamplePicture());
  EXPECT_EQ(Bytes(path("out.scr")), expected.list.Data);
  ASSERT_EQ(expected.list.Count(), 6912);
  const Bitmap preview = ReadImageFile(path("p.png"));
  EXPECT_EQ(preview.width(), 256);
  EXPECT_EQ(preview.height(), 192);
  EXPECT_EQ(preview, expected.preview);
}

TEST_F(ConvertCli, SampleToMultiColorWithTopPriority) {
  const Outcome o = run("--sample -m mc --top 40 '" + path("out.mc") + "'");
  ASSERT_EQ(o.exitCode, 0) << o.errors;
  const std::atomic<double> top(0.4);
  ConvertOptions options;
  options.topPriority = &top;
  const std::vector<uint8_t> bytes = Bytes(path("out.mc"));
  EXPECT_EQ(bytes.size(), 12288u);
  EXPECT_EQ(bytes, ConvertMC(SamplePicture(), options).list.Data);
}

TEST_F(ConvertCli, ModeFromTheOutputExtensionInAnyCase) {
  ASSERT_EQ(run("--sample '" + path("OUT.SCR") + "'").exitCode, 0);
  EXPECT_EQ(fs::file_size(path("OUT.SCR")), 6912u);
  ASSERT_EQ(run("--sample '" + path("out.Mc") + "'").exitCode, 0);
  EXPECT_EQ(fs::file_size(path("out.Mc")), 12288u);
}

TEST_F(ConvertCli, AsIsTakesA256x192Picture) {
  const Bitmap picture = SamplePicture();
  WritePng(picture, path("in.png"));
  const Outcome o = run("--as-is '" + path("in.png") + "' '" + path("out.scr") + "' --timings");
  ASSERT_EQ(o.exitCode, 0) << o.errors;
  EXPECT_EQ(Bytes(path("out.scr")), ConvertNS(picture).list.Data);
  for (const char* step : {"load: ", "convert: ", "save: "}) EXPECT_NE(o.errors.find(step), std::string::npos) << step;
  EXPECT_NE(o.errors.find(" ms\n"), std::string::npos);
}

TEST_F(ConvertCli, UsageErrorsExitTwoWithAMessage) {
  struct Case {
    std::string arguments, message;
  };
  const std::string out = "'" + path("out.scr") + "'";
  for (const Case& k : {Case{"--sample -m xyz " + out, "unknown mode 'xyz'"},
                        Case{"--sample '" + path("out.bin") + "'", "cannot tell the mode"},
                        Case{"--sample --top 101 " + out, "--top takes a whole number from 0 to 100"},
                        Case{"--sample --top -1 " + out, "--top takes a whole number from 0 to 100"},
                        Case{"--sample", "expected OUTPUT"},
                        Case{"--as-is '" + path("in.png") + "'", "expected INPUT and OUTPUT"},
                        Case{"--sample --frobnicate " + out, "unknown option --frobnicate"}}) {
    const Outcome o = run(k.arguments);
    EXPECT_EQ(o.exitCode, 2) << k.arguments;
    EXPECT_NE(o.errors.find(k.message), std::string::npos) << k.arguments << ": " << o.errors;
    EXPECT_FALSE(fs::exists(path("out.scr"))) << k.arguments;
  }
}

TEST_F(ConvertCli, FailuresExitOneNamingTheFile) {
  const Bitmap small(100, 50);
  WritePng(small, path("small.png"));
  struct Case {
    std::string arguments;
    std::vector<std::string> message;
  };
  const std::string out = "'" + path("out.scr") + "'";
  for (const Case& k :
       {Case{"--as-is '" + path("missing.png") + "' " + out, {path("missing.png")}},
        Case{"--as-is '" + path("small.png") + "' " + out, {path("small.png"), "100x50"}},
        Case{"--sample -m ns '" + path("no/such/dir/out.scr") + "'", {"Cannot write", path("no/such/dir/out.scr")}}}) {
    const Outcome o = run(k.arguments);
    EXPECT_EQ(o.exitCode, 1) << k.arguments;
    for (const std::string& part : k.message)
      EXPECT_NE(o.errors.find(part), std::string::npos) << k.arguments << ": " << o.errors;
    EXPECT_FALSE(fs::exists(path("out.scr"))) << k.arguments;
  }
}

}  // namespace
}  // namespace tavlin
