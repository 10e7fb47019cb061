// What convert writes where: a screen under its own mode's extension, -o naming
// a file, and existing files kept with -n/--no-clobber.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "convert/convert_ns.h"
#include "picture/sample_picture.h"
#include "support/reference_screen.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

namespace fs = std::filesystem;

// Runs convert with different output names and options, then looks at the exit code, the message
// and the files on disk. Converted screens are compared byte for byte with a reference made from
// the same picture, and refused runs must leave no new file. Files that exist beforehand hold the
// three bytes below, which are easily told from a converted screen, so a kept file and a replaced
// one cannot be confused. Order matters inside a test, since later runs find the files and folders
// left by earlier ones.
const std::vector<uint8_t> kOld = {'o', 'l', 'd'};

class OutputNaming : public testing::Test {
 protected:
  // The two pictures have different base names, so in a batch their outputs do not collide.
  void SetUp() override {
    const fs::path data = fs::path(TAVLIN_TEST_DATA) / "pictures";
    fs::copy_file(data / "png.png", folder.path() / "a.png");
    fs::copy_file(data / "jpeg-baseline.jpg", folder.path() / "b.jpg");
  }
  TempFolder folder;
};

// Such a file would load as the other mode: refused, naming the mode and the
// extension, unless --force-extension asks for it.
TEST_F(OutputNaming, AScreenUnderAnotherModesExtensionIsRefused) {
  // The args leave out the command, which the loop puts in front. The output appears in the
  // message exactly as it was typed.
  struct Case {
    std::vector<std::string> args;
    std::string output, mode, extension;
  };
  // The extension is matched without regard to case, but the message repeats it as given (.MCX).
  // Neither --hobeta nor naming the file through -o gets round the check.
  const Case refused[] = {
      {{"-m", "ns", "a.png", "x.gsc"}, "x.gsc", "Normal Screen", ".gsc is the extension of GigaScreen files"},
      {{"-m", "gs", "--sample", "wrong.scr"}, "wrong.scr", "GigaScreen", ".scr is the extension of Normal Screen"},
      {{"-m", "mc", "--sample", "x.MCX"}, "x.MCX", "MultiColor", ".MCX is the extension of Double MC"},
      {{"-m", "ns", "--hobeta", "--sample", "x.rgb"}, "x.rgb", "Normal Screen", ".rgb is the extension of 3-Color"},
      {{"-m", "ns", "a.png", "-o", "x.gsc"}, "x.gsc", "Normal Screen", ".gsc is the extension of GigaScreen"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.output);
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "convert");
    const CliRun run = RunCli(args, folder);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Has(run.err, "Cannot write " + c.output + " as " + c.mode)) << run.err;
    EXPECT_TRUE(Has(run.err, c.extension)) << run.err;
    EXPECT_TRUE(Has(run.err, "--force-extension")) << run.err;
    // The refusal must come before anything is created under that name.
    EXPECT_FALSE(fs::exists(folder.file(c.output)));
  }

  const std::vector<uint8_t> screen = test::ReferenceNormalScreen("a.png", folder);
  const CliRun forced = RunCli({"convert", "-m", "ns", "--force-extension", "a.png", "x.gsc"}, folder);
  ASSERT_EQ(forced.exitCode, 0) << forced.err;
  // Forcing changes only the name that is accepted: the file still holds the plain Normal Screen
  // bytes.
  EXPECT_EQ(ReadBytes(folder.file("x.gsc")), screen);
  // The mode's other extension, Hobeta, exports and unknown extensions stay as they were.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"-m", "gs", "--sample", "x.img"},
           {"-m", "ns", "--sample", "x.$m"},
           {"-m", "gs", "--sample", "x.tap"},
           {"-m", "ns", "--sample", "x.bin"}}) {
    // The loop variable is const, so the command goes into a copy; args.back() remains the output
    // name for the checks below.
    std::vector<std::string> all = args;
    all.insert(all.begin(), "convert");
    const CliRun run = RunCli(all, folder);
    EXPECT_EQ(run.exitCode, 0) << args.back() << ": " << run.err;
    EXPECT_TRUE(fs::is_regular_file(folder.file(args.back()))) << args.back();
  }
  // In a batch the program picks the output names itself, so the option is refused there as a
  // usage error.
  const CliRun batch = RunCli({"convert", "-m", "ns", "--force-extension", "-o", "out", "a.png"}, folder);
  EXPECT_EQ(batch.exitCode, 2);
  EXPECT_TRUE(Has(batch.err, "--force-extension goes with a single OUTPUT")) << batch.err;
}

// -o with a screen or export file's name and one picture writes that file;
// with several pictures it is refused, and no folder is named like a file.
TEST_F(OutputNaming, OutputDirNamedLikeAFileWithOnePictureIsTheOutput) {
  const std::vector<uint8_t> screen = test::ReferenceNormalScreen("a.png", folder);
  const CliRun run = RunCli({"convert", "-m", "ns", "a.png", "-o", "o1.scr"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(fs::is_regular_file(folder.file("o1.scr")));
  EXPECT_EQ(ReadBytes(folder.file("o1.scr")), screen);
  const CliRun sample = RunCli({"convert", "-m", "ns", "--sample", "--output-dir=s.scr"}, folder);
  ASSERT_EQ(sample.exitCode, 0) << sample.err;
  // The expected bytes come from calling the converter directly in the test, so the file must hold
  // exactly those bytes and nothing around them.
  EXPECT_EQ(ReadBytes(folder.file("s.scr")), ConvertNS(SamplePicture()).bytes);

  // Each of these asks for a batch in another way: two inputs, -r, or --jobs. The last two are
  // refused even though they name a single picture.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"convert", "-m", "ns", "a.png", "b.jpg", "-o", "o2.scr"},
           {"convert", "-m", "ns", "-r", "a.png", "-o", "o2.scr"},
           {"convert", "-m", "ns", "--jobs", "2", "a.png", "-o", "o2.scr"}}) {
    const CliRun refused = RunCli(args, folder);
    // The fifth argument differs in each set (b.jpg, a.png, 2), so it tells which one failed.
    EXPECT_EQ(refused.exitCode, 2) << args[4];
    EXPECT_TRUE(Has(refused.err, "-o o2.scr names a file, not a folder: give INPUT OUTPUT")) << refused.err;
  }
  // Neither a file nor a folder may appear under the refused name.
  EXPECT_FALSE(fs::exists(folder.file("o2.scr")));

  // A folder that exists under such a name is still the folder.
  fs::create_directory(folder.file("old.scr"));
  const CliRun into = RunCli({"convert", "-m", "ns", "a.png", "-o", "old.scr"}, folder);
  ASSERT_EQ(into.exitCode, 0) << into.err;
  // Inside the folder the screen takes the picture's base name, so a.png becomes old.scr/a.scr.
  EXPECT_EQ(ReadBytes(folder.file("old.scr/a.scr")), screen);
}

// Replacing stays the default; -n keeps every existing file, a single OUTPUT
// failing before the work, a picture of a batch skipped while the others go on.
TEST_F(OutputNaming, NoClobberKeepsExistingFiles) {
  const std::vector<uint8_t> screen = test::ReferenceNormalScreen("a.png", folder);
  test::WriteBytes(folder.file("taken.scr"), kOld);
  test::WriteBytes(folder.file("taken.png"), kOld);
  struct Case {
    std::vector<std::string> args;
    std::string taken;
  };
  // In the second case only the preview exists. The screen's name is free, but the two are kept or
  // written together.
  const Case kept[] = {
      {{"convert", "-n", "-m", "ns", "a.png", "taken.scr"}, "taken.scr"},
      {{"convert", "--no-clobber", "a.png", "free.scr", "--preview", "taken.png"}, "taken.png"},
      {{"convert", "-n", "--sample", "-o", "taken.scr"}, "taken.scr"},
  };
  for (const Case& c : kept) {
    const CliRun run = RunCli(c.args, folder);
    EXPECT_EQ(run.exitCode, 1) << c.taken;
    EXPECT_TRUE(Has(run.err, "Not replacing " + c.taken + ": it exists, and --no-clobber keeps it")) << run.err;
    EXPECT_EQ(ReadBytes(folder.file(c.taken)), kOld);
  }
  EXPECT_FALSE(fs::exists(folder.file("free.scr")));  // nothing of the pair is written
  // The same output as in the first case, now without -n: the old bytes are replaced.
  const CliRun replaced = RunCli({"convert", "-m", "ns", "a.png", "taken.scr"}, folder);
  ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
  EXPECT_EQ(ReadBytes(folder.file("taken.scr")), screen);

  fs::create_directory(folder.file("out"));
  fs::create_directory(folder.file("previews"));
  // Each kind of output blocks one picture: a by its screen, b by its preview. Only c, a copy of
  // a.png, has both names free.
  test::WriteBytes(folder.file("out/a.scr"), kOld);
  test::WriteBytes(folder.file("previews/b.png"), kOld);
  fs::copy_file(folder.file("a.png"), folder.file("c.png"));
  const CliRun batch = RunCli({"convert", "-n", "-m", "ns", "-o", "out", "--preview-dir", "previews", "a.png", "b.jpg",
                               "c.png"}, folder);
  // Skipped pictures are not failures, so the batch still exits with 0.
  EXPECT_EQ(batch.exitCode, 0) << batch.err;
  EXPECT_TRUE(Has(batch.err, "a.png: skipped, out/a.scr exists (--no-clobber)")) << batch.err;
  EXPECT_TRUE(Has(batch.err, "b.jpg: skipped, previews/b.png exists (--no-clobber)")) << batch.err;
  // The summary leaves skipped pictures out of its total: three are given, two are skipped, and
  // one of one is converted.
  EXPECT_TRUE(Has(batch.err, "1 of 1 pictures converted, 0 failed")) << batch.err;
  EXPECT_EQ(ReadBytes(folder.file("out/a.scr")), kOld);
  EXPECT_EQ(ReadBytes(folder.file("previews/b.png")), kOld);
  // The existing preview holds back b's screen too, although out/b.scr was free.
  EXPECT_FALSE(fs::exists(folder.file("out/b.scr")));
  EXPECT_EQ(ReadBytes(folder.file("out/c.scr")), screen);
  EXPECT_TRUE(fs::exists(folder.file("previews/c.png")));

  // The batch without -n replaces the very file that was just kept.
  const CliRun again = RunCli({"convert", "-m", "ns", "-o", "out", "a.png"}, folder);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(ReadBytes(folder.file("out/a.scr")), screen);
}

}  // namespace
}  // namespace tavlin::test
