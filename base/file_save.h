#pragma once
// Saving files so that a failure never harms what was there. Every file the
// program writes goes through here.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace tavlin {

// Folders whose renamed files are made to last once each, together, rather
// than after every file: a batch of many files saved into one folder pays one
// folder fsync instead of one a file. Every file still has its own fsync
// before its rename, so whatever a crash leaves is whole: until sync(), a
// crash can leave a just-saved file's earlier version or none, never a part.
// Safe to use from several threads at once; the destructor syncs what is left.
class FolderSyncs {
 public:
  FolderSyncs() = default;
  FolderSyncs(const FolderSyncs&) = delete;
  FolderSyncs& operator=(const FolderSyncs&) = delete;
  ~FolderSyncs();

  void add(const std::filesystem::path& folder);
  // Syncs every folder added since the last sync(), each once.
  void sync();

 private:
  std::mutex mutex_;
  std::set<std::filesystem::path> folders_;
};

// The files of one piece of work (a screen and its preview, the parts of an
// export), saved all or nothing. add() writes a file's bytes to a fresh
// temporary file beside its target, checking every write, the fsync and the
// close; commit() renames the temporaries over their targets. When add() or
// commit() fails, or the group is dropped before commit(), no temporary stays
// behind and every target is as it was before the group.
//
// A symbolic link is saved through: its target gets the bytes (and is created
// when the link dangles) and the link stays. A new file gets the usual
// permissions, a replaced one keeps its own. A FIFO or a character device (a
// pipe, /dev/null) cannot be replaced, so it is written directly by commit(),
// before any rename. Errors are tavlin::Error "Cannot save PATH: reason", PATH as
// given to add().
class SaveGroup {
 public:
  SaveGroup() = default;
  SaveGroup(const SaveGroup&) = delete;
  SaveGroup& operator=(const SaveGroup&) = delete;
  ~SaveGroup();

  void add(const std::string& path, std::span<const uint8_t> bytes);
  // With `later`, the folders' syncs are left to it; else each is synced here.
  void commit(FolderSyncs* later = nullptr);

 private:
  struct Staged {
    std::string path;                  // as the caller named it
    std::filesystem::path target;      // links resolved
    std::filesystem::path temporary;   // empty for a stream target, or once renamed
    std::vector<uint8_t> streamBytes;  // a stream target's bytes, written by commit()
    bool stream = false;
  };
  void removeTemporaries();

  std::vector<Staged> staged_;
};

// One file saved as a group of one.
void ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace tavlin
