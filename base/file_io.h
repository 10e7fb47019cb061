#pragma once
// Reading files: the one check every load makes before it reads, and the bytes,
// every failure reported with the file and the system's reason.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/file_descriptor.h"

namespace tavlin {

// What a path names, as far as loading cares.
enum class FileKind { Missing, Regular, Folder, Fifo, CharacterDevice, BlockDevice, Socket };

// The kind of the file at `path`, symbolic links followed; Missing when it cannot be examined.
FileKind KindOf(const std::string& path);

// Opens `path` for reading without ever blocking on it (a FIFO without a writer),
// and refuses anything but a regular file with its kind named: "PATH is a folder",
// "PATH is a FIFO", "PATH is a character device", "PATH is a block device",
// "PATH is a socket". Throws tavlin::Error; "Cannot open PATH: reason" when the
// system refuses.
FileDescriptor OpenInputFile(const std::string& path);

// The same check without keeping the file open.
void CheckInputFile(const std::string& path);

// The file's first bytes, at most `maxBytes` of them (fewer when the file is
// shorter). `fileSize`, when given, receives the whole file's size. Throws
// tavlin::Error as OpenInputFile, or "Cannot read PATH: reason".
std::vector<uint8_t> ReadFileHead(const std::string& path, size_t maxBytes, int64_t* fileSize = nullptr);

// The whole file, refused when it holds more than `maxBytes` ("PATH is larger
// than 1 GB"). Throws tavlin::Error as ReadFileHead.
std::vector<uint8_t> ReadWholeFile(const std::string& path, size_t maxBytes);

// The same file (device and inode) under both names; false when either cannot be examined.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace tavlin
