// What tavlin-cli writes never harms what was there: full disks, failed
// outputs, outputs that name an input, interrupted batches, inputs that are
// not files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/run_cli.h"
#include "support/start_cli.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

std::string Picture(const std::string& name) { return std::string(TAVLIN_TEST_DATA) + "/pictures/" + name; }

// Every temporary file the saves left under `dir`.
std::vector<std::string> Leftovers(const fs::path& dir) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.path().filename().string().starts_with(".tavlin-save-")) found.push_back(entry.path().string());
  return found;
}

class OutputSafety : public testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(Picture("png.png"), folder.path() / "png.png");
    fs::copy_file(Picture("jpeg-baseline.jpg"), folder.path() / "photo.jpg");
  }
  TempFolder folder;
};

// A small tmpfs stands for a full disk; mounting one needs root.
class FullDisk {
 public:
  explicit FullDisk(const fs::path& at) : at_(at) {
    fs::create_directory(at_);
    mounted_ = ::geteuid() == 0 && ::mount("tavlin-test", at_.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~FullDisk() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  // Takes every free block, so the next write of any size fails.
  void fill() const {
    const int fd = ::open((at_ / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
    const std::vector<char> block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    for (char c = 'x'; ::write(fd, &c, 1) == 1;) {
    }
    ::close(fd);
  }

 private:
  fs::path at_;
  bool mounted_ = false;
};

TEST_F(OutputSafety, AFullDiskLeavesTheOldFilesAndFails) {
  const FullDisk disk(folder.path() / "disk");
  if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  fs::copy_file(Picture("png.png"), folder.path() / "disk/old.png");
  test::WriteBytes(folder.file("disk/old.scr"), Bytes(6912, 0x55));
  disk.fill();
  const Bytes oldPng = ReadBytes(Picture("png.png"));

  struct Case {
    std::vector<std::string> args;
    std::string failing;
  };
  const Case cases[] = {
      {{"fit", "photo.jpg", "disk/old.png"}, "disk/old.png"},
      {{"convert", "--sample", "-m", "ns", "disk/old.scr", "--preview", "disk/old.png"}, "disk/old.scr"},
      {{"decode", "-m", "ns", "disk/old.scr", "disk/old.png"}, "disk/old.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const CliRun run = RunCli(c.args, folder);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_TRUE(Has(run.err, "Cannot save " + c.failing + ": No space left on device")) << run.err;
    EXPECT_EQ(ReadBytes(folder.file("disk/old.png")), oldPng);
    EXPECT_EQ(ReadBytes(folder.file("disk/old.scr")), Bytes(6912, 0x55));
    EXPECT_TRUE(Leftovers(folder.path()).empty());
  }
}

// A folder nothing can be written into: a read-only tmpfs for root, whom
// permissions do not stop, else a folder without write permission.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const fs::path& at) : at_(at) {
    fs::create_directory(at_);
    mounted_ = ::geteuid() == 0 && ::mount("tavlin-test", at_.c_str(), "tmpfs", MS_RDONLY, "size=64k") == 0;
    if (!mounted_) fs::permissions(at_, fs::perms::owner_read | fs::perms::owner_exec);
  }
  ~ReadOnlyFolder() {
    if (mounted_)
      ::umount2(at_.c_str(), MNT_DETACH);
    else
      fs::permissions(at_, fs::perms::owner_all);
  }
  // What the system says of a write there.
  std::string reason() const { return mounted_ ? "Read-only file system" : "Permission denied"; }

 private:
  fs::path at_;
  bool mounted_ = false;
};

// Every command that writes names the file it could not write and why, in one line.
TEST_F(OutputSafety, AReadOnlyFolderFailsEveryCommandNamingTheFileAndWhy) {
  const ReadOnlyFolder ro(folder.path() / "ro");
  test::WriteBytes(folder.file("s.scr"), Bytes(6912, 0x55));
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"fit", "photo.jpg", "ro/x.png"}, "Cannot save ro/x.png: "},
      {{"convert", "-m", "ns", "photo.jpg", "ro/x.scr"}, "Cannot save ro/x.scr: "},
      {{"convert", "--sample", "-m", "ns", "x.scr", "--preview", "ro/x.png"}, "Cannot save ro/x.png: "},
      {{"decode", "s.scr", "ro/x.png"}, "Cannot save ro/x.png: "},
      {{"export", "s.scr", "ro/x.tap"}, "Cannot save ro/x.tap: "},
      {{"export", "s.scr", "ro/x.asm", "--split"}, "Cannot save ro/x.bitmap.bin: "},
      {{"convert", "-m", "ns", "-o", "ro", "photo.jpg"}, "Cannot save ro/photo.scr: "},
      {{"convert", "-m", "ns", "-o", "ro/sub", "photo.jpg"}, "Cannot use the folder ro/sub/: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    std::vector<std::string> args = c.args;
    args.insert(args.begin() + 1, "-q");
    const CliRun run = RunCli(args, folder);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, std::string("tavlin-cli ") + c.args[0] + ": " + c.message + ro.reason() + "\n");
  }
  EXPECT_FALSE(fs::exists(folder.file("x.scr")));
  EXPECT_TRUE(Leftovers(folder.path()).empty());
}

// A convert whose preview cannot be written leaves no screen either, and an existing one as it was.
TEST_F(OutputSafety, ConvertWritesTheScreenAndThePreviewOrNeither) {
  const CliRun fresh = RunCli({"convert", "--sample", "-m", "ns", "new.scr", "--preview", "missing/p.png"}, folder);
  EXPECT_EQ(fresh.exitCode, 1);
  EXPECT_TRUE(Has(fresh.err, "Cannot save missing/p.png: No such file or directory")) << fresh.err;
  EXPECT_FALSE(fs::exists(folder.file("new.scr")));

  test::WriteBytes(folder.file("old.scr"), Bytes{1, 2, 3});
  fs::create_directory(folder.file("taken.png"));
  const CliRun old = RunCli({"convert", "--sample", "-m", "ns", "old.scr", "--preview", "taken.png"}, folder);
  EXPECT_EQ(old.exitCode, 1);
  EXPECT_TRUE(Has(old.err, "Cannot save taken.png: it is a folder")) << old.err;
  EXPECT_EQ(ReadBytes(folder.file("old.scr")), (Bytes{1, 2, 3}));
  EXPECT_TRUE(Leftovers(folder.path()).empty());
}

// However the output is named, it is refused when it is the input, and nothing is written.
TEST_F(OutputSafety, AnOutputThatIsAnInputIsRefused) {
  fs::copy_file(Picture("sgi-rgb.rgb"), folder.path() / "photo.rgb");
  fs::create_symlink("png.png", folder.file("link.png"));
  fs::create_directory(folder.file("out"));
  fs::create_hard_link(folder.file("photo.jpg"), folder.file("out/photo.scr"));
  test::WriteBytes(folder.file("screen.png"), Bytes(6912, 1));  // a screen under a name decode writes
  const Bytes rgb = ReadBytes(folder.file("photo.rgb")), png = ReadBytes(folder.file("png.png"));
  const Bytes jpeg = ReadBytes(folder.file("photo.jpg"));

  struct Case {
    std::vector<std::string> args;
    std::string output, input;
  };
  const Case cases[] = {
      {{"convert", "-m", "3c", "photo.rgb", "./photo.rgb"}, "./photo.rgb", "photo.rgb"},
      {{"convert", "png.png", "y.scr", "--preview", "link.png"}, "link.png", "png.png"},
      {{"fit", "png.png", "link.png"}, "link.png", "png.png"},
      {{"decode", "-m", "ns", "screen.png", "screen.png"}, "screen.png", "screen.png"},
      {{"convert", "-m", "3c", "-o", ".", "png.png", "photo.rgb"}, "./photo.rgb", "photo.rgb"},
      {{"convert", "-m", "ns", "-o", "scr", "--preview-dir", ".", "png.png"}, "./png.png", "png.png"},
      {{"convert", "-m", "ns", "-o", "out", "photo.jpg"}, "out/photo.scr", "photo.jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.output);
    const CliRun run = RunCli(c.args, folder);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_TRUE(Has(run.err, "the output " + c.output + " is the input " + c.input)) << run.err;
  }
  EXPECT_EQ(ReadBytes(folder.file("photo.rgb")), rgb);
  EXPECT_EQ(ReadBytes(folder.file("png.png")), png);
  EXPECT_EQ(ReadBytes(folder.file("photo.jpg")), jpeg);
  EXPECT_FALSE(fs::exists(folder.file("y.scr")));
  EXPECT_FALSE(fs::exists(folder.file("scr")));
}

// Folders, FIFOs and devices are refused at once by every command, their kind named.
TEST_F(OutputSafety, InputsThatAreNotFilesAreRefusedByKind) {
  fs::create_directory(folder.file("dir.png"));
  ASSERT_EQ(::mkfifo(folder.file("pipe.png").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(folder.file("pipe.scr").c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"convert", "pipe.png", "x.scr"}, "pipe.png is a FIFO"},
      {{"convert", "--as-is", "pipe.png", "x.scr"}, "pipe.png is a FIFO"},
      {{"fit", "pipe.png", "x.png"}, "pipe.png is a FIFO"},
      {{"fit", "/dev/zero", "x.png"}, "/dev/zero is a character device"},
      {{"convert", "-m", "ns", "-o", "out", "png.png", "pipe.png"}, "pipe.png is a FIFO"},
      {{"decode", "pipe.scr", "x.png"}, "pipe.scr is a FIFO"},
      {{"decode", "-m", "ns", "/dev/zero", "x.png"}, "/dev/zero is a character device"},
      {{"decode", "dir.png", "x.png"}, "dir.png is a folder"},
      {{"export", "pipe.png", "x.tap"}, "pipe.png is a FIFO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const CliRun run = RunCli(c.args, folder);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_TRUE(Has(run.err, c.message)) << run.err;
  }
  EXPECT_FALSE(fs::exists(folder.file("x.scr")));
}

// Interrupted midway, a batch stops, leaves only whole outputs and no
// temporary files, and says how far it got.
TEST_F(OutputSafety, AnInterruptedBatchLeavesOnlyWholeOutputs) {
  const size_t count = 150;
  std::vector<std::string> args = {"convert", "-m", "gs", "--jobs", "3", "-o", "out", "--preview-dir", "previews"};
  for (size_t i = 0; i < count; ++i) {
    const std::string name = "p" + std::to_string(i) + ".png";
    fs::create_symlink("png.png", folder.file(name));
    args.push_back(name);
  }
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    fs::remove_all(folder.file("out"));
    fs::remove_all(folder.file("previews"));
    const pid_t pid = test::StartCli(args, folder.path());
    // Once the first pictures are out, the batch is in the middle of its work.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(folder.file("out/p0.gsc")) && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::kill(pid, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    const std::vector<uint8_t> e = ReadBytes(folder.file(".cli-err"));
    const std::string err(e.begin(), e.end());
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << err;
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << err;
    EXPECT_TRUE(Has(err, "interrupted: ")) << err;
    EXPECT_TRUE(Has(err, " not converted")) << err;

    EXPECT_TRUE(Leftovers(folder.path()).empty());
    size_t screens = 0;
    for (const auto& entry : fs::directory_iterator(folder.file("out"))) {
      ++screens;
      EXPECT_EQ(fs::file_size(entry.path()), 13824u) << entry.path();
      EXPECT_TRUE(fs::exists(folder.path() / "previews" / entry.path().stem().concat(".png"))) << entry.path();
    }
    EXPECT_GT(screens, 0u);
    EXPECT_LT(screens, count);
    EXPECT_EQ(size_t(std::distance(fs::directory_iterator(folder.file("previews")), {})), screens);
  }
}

}  // namespace
}  // namespace tavlin::test
