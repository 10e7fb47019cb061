/*
 * Saves regular files by staging each as a synced temporary in its target's folder and renaming it
 * into place later. SaveGroup::add() resolves links, refuses unsuitable targets and fills staged_;
 * commit() writes streams, links backups, renames, then syncs the folders or hands them to a
 * FolderSyncs. The state in staged_ drives the cleanup: a non-empty temporary name is a file still
 * to be unlinked.
 */
#include "base/file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "base/error.h"
#include "base/file_descriptor.h"
#include "base/file_io.h"

namespace tavlin {

namespace fs = std::filesystem;

namespace {

Error SaveError(const std::string& path, const std::string& reason) { return Error("Cannot save " + path + ": " + reason); }
Error SaveError(const std::string& path, int error) { return SaveError(path, std::strerror(error)); }

// Follows symbolic links one hop at a time, so a dangling link leads to the
// file it names rather than to itself.
fs::path ResolveLinks(const std::string& path) {
  fs::path p = path;
  // A cycle such as a -> b -> a uses up the 40 hops and ends in ELOOP.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::error_code ec;
    const fs::path next = fs::read_symlink(p, ec);
    if (ec) return p;
    // Relative link text counts from the link's own folder: /a/link holding ../b/f gives
    // /a/../b/f.
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  throw SaveError(path, ELOOP);
}

fs::path FolderOf(const fs::path& target) { return target.has_parent_path() ? target.parent_path() : fs::path("."); }

// A name beside `target` that `create` makes, retried while the name is taken.
// Returns false with errno set when it cannot be made.
template <typename Create>
bool MakeFreshName(const fs::path& target, fs::path& name, Create create) {
  // Each type of `create` has its own counter, so a temporary and a backup may try the same name;
  // the EEXIST that follows moves on to the next number.
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = FolderOf(target) / (".tavlin-save-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp");
    if (create(name)) return true;
    // Another error, such as a missing folder, would only repeat.
    if (errno != EEXIST) break;
  }
  name.clear();
  return false;
}

fs::path Normal(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  return (ec ? path : absolute).lexically_normal();
}

void SyncFolder(const fs::path& path) {
  const FileDescriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
}

}  // namespace

FolderSyncs::~FolderSyncs() { sync(); }

void FolderSyncs::add(const fs::path& folder) {
  const std::lock_guard lock(mutex_);
  // Normalised, so "out" and "./out" are one entry and one fsync.
  folders_.insert(Normal(folder));
}

void FolderSyncs::sync() {
  std::set<fs::path> folders;
  {
    const std::lock_guard lock(mutex_);
    // Taking the set out under the lock lets other threads keep adding during the slow fsyncs.
    folders.swap(folders_);
  }
  for (const fs::path& folder : folders) SyncFolder(folder);
}

SaveGroup::~SaveGroup() { removeTemporaries(); }

void SaveGroup::removeTemporaries() {
  for (const Staged& s : staged_)
    if (!s.temporary.empty()) ::unlink(s.temporary.c_str());
  staged_.clear();
}

void SaveGroup::add(const std::string& path, std::span<const uint8_t> bytes) {
  Staged s;
  s.path = path;
  s.target = ResolveLinks(path);
  // Normalised paths catch a repeated file that does not exist yet ("a.png", "./a.png"); SameFile
  // catches an existing one reached through a hard link or a linked folder.
  for (const Staged& other : staged_)
    if (Normal(other.target) == Normal(s.target) || SameFile(other.target, s.target))
      throw SaveError(path, "it is named twice among the files to save");

  struct stat existing {};
  const bool exists = ::stat(s.target.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) throw SaveError(path, "it is a folder");
  if (exists && (S_ISFIFO(existing.st_mode) || S_ISCHR(existing.st_mode))) {
    s.stream = true;
    // Copied, so the caller's bytes need only last for this call.
    s.streamBytes.assign(bytes.begin(), bytes.end());
    staged_.push_back(std::move(s));
    return;
  }
  if (exists && !S_ISREG(existing.st_mode)) throw SaveError(path, "it is not a regular file");

  int fd = -1;
  if (!MakeFreshName(s.target, s.temporary, [&](const fs::path& name) {
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return fd >= 0;
      }))
    throw SaveError(path, errno);
  FileDescriptor file(fd);
  // open() filtered its mode through the umask, so the old permissions are set explicitly; the
  // mask drops the file type bits.
  if (exists) ::fchmod(file.get(), existing.st_mode & 07777);
  int error = 0;
  if (!WriteAll(file.get(), bytes) || ::fsync(file.get()) != 0) error = errno;
  // close() can report a delayed write error; release() keeps the destructor from closing the same
  // number again.
  if (::close(file.release()) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(s.temporary.c_str());
    throw SaveError(path, error);
  }
  staged_.push_back(std::move(s));
}

void SaveGroup::commit(FolderSyncs* later) {
  for (const Staged& s : staged_) {
    if (!s.stream) continue;
    const FileDescriptor out(::open(s.target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (out.get() < 0 || !WriteAll(out.get(), s.streamBytes)) {
      // Built before the cleanup, whose unlinks may change errno.
      const Error error = SaveError(s.path, errno);
      removeTemporaries();
      throw error;
    }
  }

  // With several files to rename, each replaced file keeps a second name until
  // all are in place, so a rename that fails midway can put the earlier ones back.
  size_t renames = 0;
  for (const Staged& s : staged_) renames += s.stream ? 0 : 1;
  struct Undo {
    bool created = false;   // the target did not exist before
    fs::path backup;        // the replaced file's second name, when it has one
  };
  std::vector<Undo> undo(staged_.size());
  auto dropBackups = [&] {
    for (const Undo& u : undo)
      if (!u.backup.empty()) ::unlink(u.backup.c_str());
  };
  // A single rename has nothing before it to put back, and needs no look at its target.
  for (size_t i = 0; renames > 1 && i < staged_.size(); ++i) {
    const Staged& s = staged_[i];
    if (s.stream) continue;
    struct stat st {};
    undo[i].created = ::stat(s.target.c_str(), &st) != 0;
    // A hard link keeps the old contents reachable without copying, and the target stays in place
    // until its rename.
    if (!undo[i].created)
      MakeFreshName(s.target, undo[i].backup,
                    [&](const fs::path& name) { return ::link(s.target.c_str(), name.c_str()) == 0; });
  }

  for (size_t i = 0; i < staged_.size(); ++i) {
    Staged& s = staged_[i];
    if (s.stream) continue;
    if (::rename(s.temporary.c_str(), s.target.c_str()) == 0) {
      s.temporary.clear();
      continue;
    }
    const Error error = SaveError(s.path, errno);
    // If the third of three files fails, this goes back over the first two: a backup is renamed
    // over its target, a target that did not exist before is unlinked.
    for (size_t j = 0; j < i; ++j) {
      if (staged_[j].stream) continue;
      if (!undo[j].backup.empty() && ::rename(undo[j].backup.c_str(), staged_[j].target.c_str()) == 0)
        undo[j].backup.clear();
      else if (undo[j].created)
        ::unlink(staged_[j].target.c_str());
    }
    dropBackups();
    removeTemporaries();
    throw error;
  }
  dropBackups();
  // A rename changes the folder's entries, which the file's own fsync does not cover.
  for (const Staged& s : staged_) {
    if (s.stream) continue;
    if (later)
      later->add(FolderOf(s.target));
    else
      SyncFolder(FolderOf(s.target));
  }
  staged_.clear();
}

void ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  SaveGroup group;
  group.add(path, bytes);
  group.commit();
}

}  // namespace tavlin
