// tavlin-cli convert -o OUTDIR INPUT...: many pictures at once.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "screen/screen_mode.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

namespace fs = std::filesystem;

class BatchCli : public testing::Test {
 protected:
  void SetUp() override {
    const fs::path data = fs::path(TAVLIN_TEST_DATA) / "pictures";
    for (const char* name : {"png.png", "jpeg-baseline.jpg", "bmp-24.bmp"}) {
      fs::copy_file(data / name, folder.path() / name);
      inputs.push_back(name);
    }
    test::WriteBytes(folder.file("broken.png"), {0x89, 'P', 'N', 'G', 1, 2, 3});
  }
  TempFolder folder;
  std::vector<std::string> inputs;
};

TEST_F(BatchCli, EveryModeMatchesSingleConversionsAndReportsTheBrokenPicture) {
  for (const ScreenModeInfo& mode : AllScreenModes()) {
    SCOPED_TRACE(std::string(mode.name));
    const std::string out = "out-" + std::string(mode.name);
    std::vector<std::string> args = {"convert", "-m", std::string(mode.name), "-o", out, "--jobs", "2",
                                     "--preview-dir", out + "-previews", "broken.png"};
    args.insert(args.end(), inputs.begin(), inputs.end());
    const CliRun run = RunCli(args, folder);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_TRUE(Has(run.err, "broken.png")) << run.err;
    EXPECT_TRUE(Has(run.err, "3 of 4 pictures converted, 1 failed")) << run.err;
    EXPECT_FALSE(fs::exists(folder.path() / out / ("broken." + std::string(mode.extensions.substr(0, mode.extensions.find(';'))))));

    for (const std::string& input : inputs) {
      const std::string stem = fs::path(input).stem().string();
      const std::string name = stem + "." + std::string(mode.extensions.substr(0, mode.extensions.find(';')));
      const CliRun single = RunCli({"convert", "-m", std::string(mode.name), input, "single-" + name,
                                    "--preview", "single-" + stem + ".png"}, folder);
      ASSERT_EQ(single.exitCode, 0) << single.err;
      const std::vector<uint8_t> batchBytes = ReadBytes(folder.file(out + "/" + name));
      EXPECT_EQ(batchBytes.size(), size_t(mode.rawSize)) << input;
      EXPECT_EQ(batchBytes, ReadBytes(folder.file("single-" + name))) << input;
      EXPECT_EQ(ReadBytes(folder.file(out + "-previews/" + stem + ".png")),
                ReadBytes(folder.file("single-" + stem + ".png"))) << input;
    }
  }
}

// However many pictures run at once, and so however many threads each converter
// gets, every output is the same. With one job, a picture that fails before its
// save must still let the next one start, or the batch would never end.
TEST_F(BatchCli, OutputsAreTheSameWhateverTheJobCount) {
  for (const char* mode : {"ns", "gs", "mcx"}) {
    SCOPED_TRACE(mode);
    std::map<std::string, std::vector<uint8_t>> first;
    for (const char* jobs : {"1", "3", "8"}) {
      const std::string out = std::string("out-") + mode + "-" + jobs;
      std::vector<std::string> args = {"convert", "-m", mode, "-o", out + "/screens", "--jobs", jobs,
                                       "--preview-dir", out + "/previews", "broken.png"};
      args.insert(args.end(), inputs.begin(), inputs.end());
      const CliRun run = RunCli(args, folder);
      EXPECT_EQ(run.exitCode, 1) << run.err;
      EXPECT_TRUE(Has(run.err, "3 of 4 pictures converted, 1 failed")) << run.err;
      std::map<std::string, std::vector<uint8_t>> written;
      for (const auto& entry : fs::recursive_directory_iterator(folder.path() / out))
        if (entry.is_regular_file())
          written[entry.path().lexically_relative(folder.path() / out).string()] = ReadBytes(entry.path().string());
      ASSERT_EQ(written.size(), 2 * inputs.size()) << "--jobs " << jobs;
      if (first.empty()) first = written;
      EXPECT_EQ(written, first) << "--jobs " << jobs;
    }
  }
}

TEST_F(BatchCli, HobetaOutputsAreNamedDollarC) {
  const CliRun run = RunCli({"convert", "-m", "ns", "--hobeta", "-o", "out", "png.png"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<uint8_t> bytes = ReadBytes(folder.file("out/png.$c"));
  ASSERT_EQ(bytes.size(), 6929u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 9), std::string("png     C"));
}

TEST_F(BatchCli, InputsThatWouldShareAnOutputAreRefusedBeforeConverting) {
  fs::copy_file(folder.path() / "png.png", folder.path() / "bmp-24.png");
  const CliRun run = RunCli({"convert", "-m", "ns", "-o", "out", "png.png", "bmp-24.bmp", "bmp-24.png"}, folder);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(Has(run.err, "bmp-24.bmp")) << run.err;
  EXPECT_TRUE(Has(run.err, "bmp-24.png")) << run.err;
  EXPECT_FALSE(fs::exists(folder.path() / "out"));
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// --timings names the program's one-shot costs (tables, worker threads) in a
// setup line of their own, once however many pictures share them, and none
// where there are none: Normal Screen and MultiColor on one thread.
TEST_F(BatchCli, TimingsShowTheOneShotSetupOnce) {
  struct Case {
    std::vector<std::string> args;
    size_t setups, converts;
  };
  const Case cases[] = {
      {{"convert", "-m", "gs", "png.png", "one.gsc"}, 1, 1},
      {{"convert", "-m", "ns", "--threads", "1", "png.png", "one.scr"}, 0, 1},
      {{"convert", "-m", "mcx", "-o", "mcx", "--jobs", "2", "png.png", "jpeg-baseline.jpg", "bmp-24.bmp"}, 1, 3},
      {{"convert", "-m", "mc", "--threads", "1", "-o", "mc", "png.png", "bmp-24.bmp"}, 0, 2},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("--timings");
    const CliRun run = RunCli(args, folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Count(run.err, "setup: "), c.setups) << c.args[2] << ":\n" << run.err;
    EXPECT_EQ(Count(run.err, "convert: "), c.converts) << c.args[2] << ":\n" << run.err;
    if (c.setups > 0) {
      EXPECT_LT(run.err.find("setup: "), run.err.find("convert: ")) << run.err;
    }
  }
}

TEST_F(BatchCli, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"convert", "-o", "out", "png.png"}, "give --mode"},
      {{"convert", "-m", "ns", "-o", "out"}, "at least one INPUT"},
      {{"convert", "-m", "ns", "-o", "out", "--preview", "p.png", "png.png"}, "--preview-dir"},
      {{"convert", "-m", "ns", "png.png", "bmp-24.bmp", "x.scr"}, "-o OUTDIR"},
      {{"convert", "-m", "ns", "--jobs", "0", "-o", "out", "png.png"}, "--jobs"},
      {{"convert", "-m", "ns", "-r", "png.png", "x.scr"}, "-r go with -o OUTDIR"},
      {{"convert", "-m", "ns", "-o", "out", "-"}, "not -"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args, folder);
    EXPECT_EQ(run.exitCode, 2) << c.message;
    EXPECT_TRUE(Has(run.err, c.message)) << run.err;
  }
}

TEST_F(BatchCli, AnOutputFolderThatIsAFileIsAFailureNamingIt) {
  test::WriteBytes(folder.file("taken"), {1});
  const CliRun run = RunCli({"convert", "-m", "ns", "-o", "taken", "png.png"}, folder);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(Has(run.err, "Cannot use the folder taken/: it is a file, not a folder")) << run.err;
}

// convert takes a folder with -r, so one without it is wrong usage, refused before any
// picture is converted; fit and decode take no folder, which is then a file they cannot read.
TEST_F(BatchCli, AFolderIsRefusedWithoutRecursive) {
  fs::create_directory(folder.path() / "photos");
  fs::copy_file(folder.path() / "png.png", folder.path() / "photos" / "a.png");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {{"convert", "-m", "ns", "-o", "out", "png.png", "photos"}, 2, "photos is a folder: use -r"},
      {{"convert", "-m", "ns", "photos", "x.scr"}, 2, "photos is a folder: use -r -o OUTDIR"},
      {{"fit", "photos", "x.png"}, 1, "photos is a folder"},
      {{"decode", "-m", "ns", "photos", "x.png"}, 1, "photos is a folder"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args, folder);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args[1] << ": " << run.err;
    EXPECT_TRUE(Has(run.err, c.message)) << run.err;
  }
  EXPECT_FALSE(fs::exists(folder.path() / "out"));
  EXPECT_FALSE(fs::exists(folder.path() / "x.scr"));
  EXPECT_FALSE(fs::exists(folder.path() / "x.png"));
}

TEST_F(BatchCli, RecursiveConvertsThePicturesUnderAFolderKeepingTheirFolders) {
  const fs::path photos = folder.path() / "photos";
  fs::create_directories(photos / "sub" / "deeper");
  fs::copy_file(folder.path() / "png.png", photos / "a.png");
  fs::copy_file(folder.path() / "jpeg-baseline.jpg", photos / "sub" / "b.jpg");
  fs::copy_file(folder.path() / "bmp-24.bmp", photos / "sub" / "deeper" / "c.BMP");
  test::WriteBytes((photos / "notes.txt").string(), {'h', 'i'});
  test::WriteBytes((photos / "sub" / "old.scr").string(), std::vector<uint8_t>(6912));

  const CliRun run =
      RunCli({"convert", "-r", "-m", "ns", "-o", "out", "--preview-dir", "previews", "photos", "png.png"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Has(run.err, "4 of 4 pictures converted")) << run.err;
  const std::vector<std::pair<std::string, std::string>> written = {
      {"photos/a.png", "a"}, {"photos/sub/b.jpg", "sub/b"}, {"photos/sub/deeper/c.BMP", "sub/deeper/c"}, {"png.png", "png"}};
  for (const auto& [input, name] : written) {
    SCOPED_TRACE(input);
    ASSERT_EQ(RunCli({"convert", "-m", "ns", input, "single.scr", "--preview", "single.png"}, folder).exitCode, 0);
    EXPECT_EQ(ReadBytes(folder.file("out/" + name + ".scr")), ReadBytes(folder.file("single.scr")));
    EXPECT_EQ(ReadBytes(folder.file("previews/" + name + ".png")), ReadBytes(folder.file("single.png")));
  }
  size_t outputs = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder.path() / "out")) outputs += entry.is_regular_file();
  EXPECT_EQ(outputs, written.size());

  // Pictures in one folder that would share an output name, and a folder without pictures.
  fs::copy_file(folder.path() / "png.png", photos / "sub" / "b.png");
  const CliRun clash = RunCli({"convert", "-r", "-m", "ns", "-o", "clash", "photos"}, folder);
  EXPECT_EQ(clash.exitCode, 2);
  EXPECT_TRUE(Has(clash.err, "b.jpg") && Has(clash.err, "b.png")) << clash.err;
  EXPECT_FALSE(fs::exists(folder.path() / "clash"));
  fs::create_directory(folder.path() / "empty");
  const CliRun empty = RunCli({"convert", "-r", "-m", "ns", "-o", "none", "empty"}, folder);
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_TRUE(Has(empty.err, "no pictures to convert: empty holds none with a known extension")) << empty.err;
}

// A folder the user may not read is named, counted as one failure and passed
// by; the pictures beside it and after it are converted. Root reads any folder,
// so as root the run is an ordinary user's.
TEST_F(BatchCli, AnUnreadableFolderIsOneFailureAndTheRestAreConverted) {
  const fs::path photos = folder.path() / "photos";
  for (const char* sub : {"locked", "open"}) fs::create_directories(photos / sub);
  fs::copy_file(folder.path() / "png.png", photos / "a.png");
  fs::copy_file(folder.path() / "png.png", photos / "locked" / "b.png");
  fs::copy_file(folder.path() / "bmp-24.bmp", photos / "open" / "c.bmp");
  std::vector<std::string> args = {"convert", "-r", "-m", "ns", "-o", "out", "photos"};
  std::string program = TAVLIN_CLI;
  if (::geteuid() == 0) {
    const passwd* user = ::getpwnam("nobody");
    if (!user) GTEST_SKIP() << "running as root and there is no user 'nobody' to run as";
    args.insert(args.begin(), {"--reuid=" + std::to_string(user->pw_uid), "--regid=" + std::to_string(user->pw_gid),
                               "--clear-groups", TAVLIN_CLI});
    program = "setpriv";
    fs::permissions(folder.path(), fs::perms::all);
  }
  fs::permissions(photos / "locked", fs::perms::none);
  const CliRun run = test::RunProgram(program, args, folder);
  fs::permissions(photos / "locked", fs::perms::owner_all);
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_TRUE(Has(run.err, "Cannot read the folder " + (fs::path("photos") / "locked").string() + ": Permission denied"))
      << run.err;
  EXPECT_TRUE(Has(run.err, "2 of 3 pictures converted, 1 failed")) << run.err;
  EXPECT_TRUE(fs::exists(folder.path() / "out" / "a.scr"));
  EXPECT_TRUE(fs::exists(folder.path() / "out" / "open" / "c.scr"));
}

// Each metafile is drawn by a child process through pipes: under a low limit
// on open files the default job count fits what the limit leaves, however many
// threads are allowed.
TEST_F(BatchCli, TheJobCountFitsTheOpenFileLimit) {
  std::vector<std::string> args = {"--nofile=20", TAVLIN_CLI, "convert", "-m", "ns", "--threads", "16", "-o", "out"};
  const fs::path data = fs::path(TAVLIN_TEST_DATA) / "pictures";
  for (int i = 0; i < 48; ++i) {
    const std::string name = "m" + std::to_string(i) + (i % 2 ? ".wmf" : ".emf");
    fs::create_symlink(data / (i % 2 ? "bitmap.wmf" : "bitmap.emf"), folder.path() / name);
    args.push_back(name);
  }
  const CliRun run = test::RunProgram("prlimit", args, folder);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Has(run.err, "48 of 48 pictures converted, 0 failed")) << run.err;
}

}  // namespace
}  // namespace tavlin::test
