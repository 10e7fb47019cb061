/*
 * Tests saving several files as one step: add takes a path with its bytes, commit puts them all
 * under their final names, and a failure on the way must leave the files that were there as they
 * were. The tests look at the folder's list of names as well as at the bytes, since a leftover
 * temporary file shows only in the list. Single saves through ReplaceFileAtomically cover links,
 * pipes and devices.
 */
#include "base/file_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/error.h"
#include "support/error_of.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

using Bytes = std::vector<uint8_t>;

// The names in the folder, so a leftover temporary file shows.
std::vector<std::string> Names(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    names.push_back(entry.path().filename().string());
  // A directory iterator gives entries in no fixed order, so the names are sorted to compare with
  // a literal list.
  std::sort(names.begin(), names.end());
  return names;
}

// With the folder's sync left for later too: the files are in place at the
// commit, not at the sync.
TEST(SaveGroup, WritesEveryFileOnCommitAndNothingBefore) {
  for (const bool syncLater : {false, true}) {
    SCOPED_TRACE(syncLater ? "folder synced later" : "folder synced at the commit");
    const TempFolder folder;
    WriteBytes(folder.file("old.scr"), {9, 9});
    FolderSyncs later;
    SaveGroup group;
    group.add(folder.file("old.scr"), Bytes{1, 2, 3});
    group.add(folder.file("new.png"), Bytes{4});
    // After add and before commit the old contents must still be under the final name.
    EXPECT_EQ(ReadBytes(folder.file("old.scr")), (Bytes{9, 9}));
    EXPECT_FALSE(std::filesystem::exists(folder.file("new.png")));
    // A null pointer asks for the folder's sync within the commit; otherwise it is left to later,
    // and the checks below must hold without it having been run.
    group.commit(syncLater ? &later : nullptr);
    EXPECT_EQ(ReadBytes(folder.file("old.scr")), (Bytes{1, 2, 3}));
    EXPECT_EQ(ReadBytes(folder.file("new.png")), Bytes{4});
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"new.png", "old.scr"}));
  }
}

TEST(SaveGroup, AFileThatCannotBeWrittenLeavesNoneBehind) {
  const TempFolder folder;
  WriteBytes(folder.file("old.scr"), {9, 9});
  // The group lives inside the lambda, so it is gone before the folder is inspected. The error may
  // come from add or from commit: the test accepts either, as long as nothing is left.
  const std::string message = ErrorOf([&] {
    SaveGroup group;
    group.add(folder.file("old.scr"), Bytes{1, 2, 3});
    group.add(folder.file("new.scr"), Bytes{1});
    // Its parent folder does not exist, hence the system's reason in the message, which must name
    // the path as given and not a temporary one.
    group.add(folder.file("missing/p.png"), Bytes{4});
    group.commit();
  });
  EXPECT_EQ(message, "Cannot save " + folder.file("missing/p.png") + ": No such file or directory");
  EXPECT_EQ(Names(folder), std::vector<std::string>{"old.scr"});
  EXPECT_EQ(ReadBytes(folder.file("old.scr")), (Bytes{9, 9}));
}

TEST(SaveGroup, ARenameThatFailsPutsTheEarlierFilesBack) {
  const TempFolder folder;
  WriteBytes(folder.file("old.scr"), {9, 9});
  SaveGroup group;
  // One file that replaces another and one that is new come before the failing name, so both kinds
  // of undoing are covered: old.scr must hold 9, 9 again and new.scr must be gone.
  group.add(folder.file("old.scr"), Bytes{1, 2, 3});
  group.add(folder.file("new.scr"), Bytes{1});
  group.add(folder.file("late.png"), Bytes{4});
  // Something else takes the last name before the commit: a folder cannot be renamed over.
  std::filesystem::create_directories(folder.file("late.png/inside"));
  const std::string message = ErrorOf([&] { group.commit(); });
  // rfind with position 0 matches only at the start. The system's reason after the colon is left
  // open.
  EXPECT_EQ(message.rfind("Cannot save " + folder.file("late.png") + ": ", 0), 0u) << message;
  EXPECT_EQ(ReadBytes(folder.file("old.scr")), (Bytes{9, 9}));
  // The group is still alive here, so the failed commit itself must have removed the temporary
  // files, not the destructor.
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"late.png", "old.scr"}));
}

TEST(SaveGroup, DroppedBeforeCommitLeavesNothing) {
  const TempFolder folder;
  {
    // The inner scope destroys the group before the folder is listed, so clearing up falls to its
    // destructor.
    SaveGroup group;
    group.add(folder.file("a.scr"), Bytes(6912, 1));
  }
  EXPECT_TRUE(Names(folder).empty());
}

TEST(SaveGroup, RefusesFoldersAndANameGivenTwice) {
  const TempFolder folder;
  std::filesystem::create_directory(folder.file("dir"));
  SaveGroup group;
  EXPECT_EQ(ErrorOf([&] { group.add(folder.file("dir"), Bytes{1}); }),
            "Cannot save " + folder.file("dir") + ": it is a folder");
  group.add(folder.file("x.png"), Bytes{1});
  // The same file under another spelling: dir exists, so dir/../x.png leads to x.png. Nothing has
  // been committed, so there is no saved x.png to recognise it by.
  EXPECT_EQ(ErrorOf([&] { group.add(folder.path().string() + "/dir/../x.png", Bytes{2}); }),
            "Cannot save " + folder.path().string() + "/dir/../x.png: it is named twice among the files to save");
}

TEST(SaveGroup, LinksAreSavedThroughEvenWhenTheyDangle) {
  const TempFolder folder;
  std::filesystem::create_directory(folder.file("real"));
  std::filesystem::create_symlink("real/target.png", folder.file("link.png"));
  std::filesystem::create_symlink("link.png", folder.file("link2.png"));
  // link2.png leads to link.png and that to real/target.png, which does not exist yet. The save
  // must create the target and leave both links as links.
  ReplaceFileAtomically(folder.file("link2.png"), Bytes{5, 6});
  EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.png")));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link2.png")));
  EXPECT_EQ(ReadBytes(folder.file("real/target.png")), (Bytes{5, 6}));

  // A link to itself can never be resolved, so the save must end with an error instead of
  // following it for ever.
  std::filesystem::create_symlink("loop.png", folder.file("loop.png"));
  EXPECT_NE(ErrorOf([&] { ReplaceFileAtomically(folder.file("loop.png"), Bytes{1}); }).find("symbolic links"),
            std::string::npos);
}

// A pipe or a device cannot be replaced: it gets the bytes and stays what it was.
TEST(SaveGroup, StreamsAreWrittenNotReplaced) {
  const TempFolder folder;
  ReplaceFileAtomically("/dev/null", Bytes(100, 1));
  struct stat st {};
  ASSERT_EQ(::stat("/dev/null", &st), 0);
  // Had the path been replaced by a new file, it would no longer be a character device.
  EXPECT_TRUE(S_ISCHR(st.st_mode));

  const std::string fifo = folder.file("pipe.png");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  Bytes received;
  // Opening a FIFO to write waits for a reader, so the reading needs a thread of its own. The join
  // below must come before received is looked at.
  std::thread reader([&] { received = ReadBytes(fifo); });
  ReplaceFileAtomically(fifo, Bytes{7, 8, 9});
  reader.join();
  EXPECT_EQ(received, (Bytes{7, 8, 9}));
  EXPECT_EQ(Names(folder), std::vector<std::string>{"pipe.png"});
}

}  // namespace
}  // namespace tavlin::test
