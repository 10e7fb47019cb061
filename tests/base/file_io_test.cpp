/*
 * Checks the reading of input files against real entries in a temporary folder: which kinds of
 * path are refused and in what words, where the size limit falls, and when two paths count as one
 * file. Failures are compared as whole messages taken through ErrorOf, so a change of wording or
 * of the path as quoted breaks these tests.
 */
#include "base/file_io.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <filesystem>
#include <string>

#include "base/error.h"
#include "support/error_of.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

std::string ReadError(const std::string& path) {
  return test::ErrorOf([&] { ReadWholeFile(path, 1 << 20); });
}

// Nothing but a regular file is read, and a FIFO without a writer is refused at once rather than waited on.
TEST(InputFiles, OnlyRegularFilesAreReadAndTheKindIsNamed) {
  const TempFolder folder;
  const std::string dir = folder.file("pictures"), fifo = folder.file("pipe.jpg"), socket = folder.file("socket.png");
  std::filesystem::create_directory(dir);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // string::copy adds no terminator. The zeroed address and the one byte held back keep the path
  // null-terminated.
  socket.copy(address.sun_path, sizeof address.sun_path - 1);
  // Binding is what creates the socket's entry in the folder; nothing has to listen on it.
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  struct Case {
    std::string path, message;
  };
  const Case cases[] = {
      {dir, dir + " is a folder"},
      {fifo, fifo + " is a FIFO"},
      {"/dev/zero", "/dev/zero is a character device"},
      {socket, socket + " is a socket"},
      {folder.file("missing.gif"), "Cannot open " + folder.file("missing.gif") + ": No such file or directory"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadError(c.path), c.message);
    // The missing file is in the table too, so KindOf must give something other than Regular for
    // it.
    EXPECT_EQ(KindOf(c.path) == FileKind::Regular, false) << c.path;
  }
  ::close(sock);
}

TEST(InputFiles, WholeFilesAreReadUpToTheLimit) {
  const TempFolder folder;
  const std::string path = folder.file("pic.bmp");
  test::WriteBytes(path, std::vector<uint8_t>(100000, 7));
  // The limit is inclusive: 100000 bytes pass under a limit of 100000 and are refused under 99999.
  EXPECT_EQ(ReadWholeFile(path, 100000), std::vector<uint8_t>(100000, 7));
  EXPECT_EQ(ReadFileHead(path, 10), std::vector<uint8_t>(10, 7));
  EXPECT_EQ(test::ErrorOf([&] { ReadWholeFile(path, 99999); }), path + " is larger than 99999 bytes");
  test::WriteBytes(path, {});
  EXPECT_TRUE(ReadWholeFile(path, 10).empty());
}

TEST(InputFiles, SameFileSeesLinksNotNames) {
  const TempFolder folder;
  const std::string real = folder.file("a.png"), hard = folder.file("b.png"), soft = folder.file("c.png");
  test::WriteBytes(real, {1});
  std::filesystem::create_hard_link(real, hard);
  std::filesystem::create_symlink(real, soft);
  test::WriteBytes(folder.file("other.png"), {1});
  EXPECT_TRUE(SameFile(real, hard));
  EXPECT_TRUE(SameFile(soft, folder.path().string() + "/./a.png"));
  // Both files hold the single byte 1, so equal contents do not make them the same file.
  EXPECT_FALSE(SameFile(real, folder.file("other.png")));
  // A path that does not exist gives false here, not an error.
  EXPECT_FALSE(SameFile(real, folder.file("missing.png")));
}

}  // namespace
}  // namespace tavlin::test
