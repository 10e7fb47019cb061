// Standard input and output that never end, never come or are never read: a
// signal stops the wait, a reader that goes is a failed write, and an endless
// input is refused at the limit without holding more than it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/noise_bytes.h"
#include "support/run_cli.h"
#include "support/start_cli.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

namespace fs = std::filesystem;

// A pipe whose ends are closed with it; a child gets only the end it is given.
struct Pipe {
  Pipe() { EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0); }
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  void closeRead() { Close(ends[0]); }
  void closeWrite() { Close(ends[1]); }
  static void Close(int& end) {
    if (end >= 0) ::close(end);
    end = -1;
  }
  int read() const { return ends[0]; }
  int write() const { return ends[1]; }
  int ends[2] = {-1, -1};
};

class BlockedStreams : public testing::Test {
 protected:
  void SetUp() override { test::WriteBytes(folder.file("x.scr"), test::NoiseBytes(6912, 7)); }
  std::string err() const {
    const std::vector<uint8_t> e = ReadBytes(folder.file(".cli-err"));
    return {e.begin(), e.end()};
  }
  TempFolder folder;
};

TEST_F(BlockedStreams, ASignalStopsAWaitOnStandardInputOrOutput) {
  for (const bool onOutput : {false, true}) {
    for (const int signal : {SIGINT, SIGTERM}) {
      SCOPED_TRACE(std::string(onOutput ? "output" : "input") + ", signal " + std::to_string(signal));
      Pipe pipe;
      pid_t pid;
      if (onOutput) {
        // A preview far larger than the pipe holds, to a reader that never reads.
        ::fcntl(pipe.write(), F_SETPIPE_SZ, 4096);
        pid = StartCli({"decode", "x.scr", "-", "--scale", "16"}, folder.path(), -1, pipe.write());
        // Once the pipe holds some of it, the preview is being written.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        for (int held = 0; held == 0 && std::chrono::steady_clock::now() < giveUp;) {
          ASSERT_EQ(::ioctl(pipe.read(), FIONREAD, &held), 0);
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
      } else {
        // A writer that never writes nor goes.
        pid = StartCli({"convert", "-m", "ns", "-", "o.scr"}, folder.path(), pipe.read());
      }
      test::AwaitBlocked(pid);
      ::kill(pid, signal);
      const std::optional<int> status = WaitAtMost(pid, std::chrono::seconds(20));
      ASSERT_TRUE(status) << "still waiting after the signal";
      ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << ": " << err();
      EXPECT_EQ(WEXITSTATUS(*status), 128 + signal) << err();
      EXPECT_TRUE(Has(err(), "interrupted")) << err();
      EXPECT_FALSE(fs::exists(folder.file("o.scr")));
    }
  }
}

TEST_F(BlockedStreams, AReaderThatGoesIsAFailedWrite) {
  Pipe pipe;
  pipe.closeRead();
  const pid_t pid = StartCli({"decode", "x.scr", "-"}, folder.path(), -1, pipe.write());
  const std::optional<int> status = WaitAtMost(pid, std::chrono::seconds(60));
  ASSERT_TRUE(status);
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  EXPECT_TRUE(Has(err(), "Cannot write to standard output: Broken pipe")) << err();
}

// Standard input is held whole before it is decoded, up to 1 GB: an endless one
// is refused there, having held about that much and no more.
TEST_F(BlockedStreams, AnEndlessStandardInputIsRefusedAtTheLimit) {
  const int zeros = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(zeros, 0);
  const pid_t pid = StartCli({"convert", "-m", "ns", "-", "o.scr"}, folder.path(), zeros);
  ::close(zeros);
  rusage usage{};
  const std::optional<int> status = WaitAtMost(pid, std::chrono::seconds(120), &usage);
  ASSERT_TRUE(status);
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  EXPECT_TRUE(Has(err(), "Cannot load picture (standard input): it holds more than 1 GB")) << err();
  EXPECT_LT(size_t(usage.ru_maxrss) * 1024, size_t(3) << 29) << "resident at its peak, in kB: " << usage.ru_maxrss;
}

}  // namespace
}  // namespace tavlin::test
