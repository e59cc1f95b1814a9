// The file operations behind every read and save, as an interface, so that tests can
// make any of them fail; and the one safe way the program replaces a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vemo {

// Every operation returns 0 or the failure: an errno value, or one of our own.
inline constexpr int NotRegularFile = -1;
// A symbolic link that another user planted in a shared folder, which a save refuses to
// follow.
inline constexpr int UnsafeLink = -2;

// The French reason for a failure, as a message shows it after "… : ".
std::string FileErrorText(int error);

// What the file system says of one name, without following it when it is a link.
struct FileStatus {
  bool IsLink = false;
  bool IsRegular = false;
  bool IsFolder = false;
  std::uint32_t Mode = 0;  // the permission bits (07777)
  std::uint32_t Owner = 0;
  std::uint32_t Group = 0;
  std::uint64_t Links = 1;  // names of the same file (hard links)
  // What tells one version of a file from another: its size, when it was last written
  // (to the nanosecond), and which file the name stands for.
  std::uint64_t Size = 0;
  std::int64_t ModifiedSeconds = 0;
  std::int64_t ModifiedNanoseconds = 0;
  std::uint64_t Inode = 0;
};

class Files {
 public:
  virtual ~Files() = default;

  // ENOENT when nothing has that name.
  virtual int Status(const std::string& path, FileStatus& status) = 0;
  // The text of the symbolic link `path`.
  virtual int ReadLink(const std::string& path, std::string& target) = 0;
  // Whether this user may write the existing file `path` (EACCES, EROFS otherwise); for a
  // folder, whether it takes new files.
  virtual int CheckWritable(const std::string& path) = 0;
  // The names in `folder`, "." and ".." left out, in no particular order.
  virtual int ListFolder(const std::string& folder, std::vector<std::string>& names) = 0;
  // Creates the folder `path` with the mode any new folder gets; EEXIST when the name is
  // taken, by a folder or anything else.
  virtual int CreateFolder(const std::string& path) = 0;
  // The user the writes are made as, whose own links may be followed anywhere.
  virtual std::uint32_t UserId() = 0;

  // Opens a regular file for reading and refuses anything else with NotRegularFile,
  // without ever waiting (a FIFO has no writer). A C string, so that a load allocates
  // nothing.
  virtual int OpenForReading(const char* path, int& handle) = 0;
  // Reads up to `size` bytes; `done` is 0 only at the end of the file.
  virtual int Read(int handle, char* buffer, std::size_t size, std::size_t& done) = 0;

  // Creates an empty file of mode 0600 in `folder` exclusively (never through a link)
  // under a short name nobody can guess, and sets `path` to it.
  virtual int CreateTemporary(const std::string& folder, std::string& path, int& handle) = 0;
  // Creates an empty file of mode 0600 in `folder` that has no name yet, so that nothing
  // is left if the program dies before NameUnnamed; fails where the file system has none.
  virtual int CreateUnnamed(const std::string& folder, int& handle) = 0;
  // Gives the unnamed file `handle` a fresh name in `folder`, chosen as CreateTemporary's.
  virtual int NameUnnamed(int handle, const std::string& folder, std::string& path) = 0;
  // Gives a file this program created the mode any new file gets: 0666 less the umask.
  virtual int SetNewFileMode(int handle) = 0;
  // Opens an existing file for writing without emptying it.
  virtual int OpenInPlace(const std::string& path, int& handle) = 0;
  // Writes up to `size` bytes at `offset`; `done` may be fewer.
  virtual int WriteAt(int handle, std::uint64_t offset, const char* data, std::size_t size,
                      std::size_t& done) = 0;
  virtual int Truncate(int handle, std::uint64_t size) = 0;
  // Gives the open file the mode of `status`, and its owner where the system allows.
  virtual int CopyAttributes(int handle, const FileStatus& status) = 0;
  // Flushes to the disk: a failure means the data may not be there.
  virtual int Sync(int handle) = 0;
  virtual int Close(int handle) = 0;
  // Gives the file `from` the second name `to`, which must not exist.
  virtual int Link(const std::string& from, const std::string& to) = 0;
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual void Remove(const std::string& path) = 0;
};

// The real file system.
Files& SystemFiles();

// Reads the whole of the regular file `path` into `bytes`; EFBIG when it holds more than
// `limit` bytes. On failure `bytes` is unspecified.
int ReadWholeFile(Files& files, const std::string& path, std::string& bytes,
                  std::size_t limit = std::numeric_limits<std::size_t>::max());

// Replaces the contents of `path` with `bytes`, so that its name always holds a whole
// file, the old or the new one. The new text is written under no name where the file
// system allows, else under a temporary one, readable by this user alone until it is
// whole. The path is walked one name at a time: a symbolic link met anywhere in it, as a
// folder's name or as the last name, is followed (the last one's target replaced), except
// a link in a sticky folder anyone may write that belongs neither to this user nor to
// the folder's owner (the kernel's protected-symlinks rule), which is refused. The file keeps its mode and,
// where allowed, its owner. A file that has other names (hard links), or whose folder
// cannot take a new file, is written in place, its old bytes kept to be put back on
// failure and, where the folder takes a new file, kept whole beside it (see
// InterruptedSave) until the new bytes are on the disk. Any such copy beside the file
// is removed once a save of it, whole or in place, completes. A file this user may not write,
// or that is not a regular file, is refused. When `backup` is given, nothing has that
// name and `path` exists, the previous file is kept under `backup` first where that can
// be done; a backup that cannot be made is skipped. On failure every file is as it was,
// no temporary file is left, and the French reason is returned.
std::optional<std::string> ReplaceFile(Files& files, const std::string& path,
                                       std::span<const char> bytes,
                                       const std::string* backup = nullptr);

// Writes a new file `path` holding `bytes`, readable by this user alone until it is whole,
// then with a new file's mode, or with the mode (and, where allowed, the owner) of `kept`.
// Never replaces nor follows what already has that name (a symbolic link included):
// EEXIST then. The folder's path is walked as ReplaceFile's (UnsafeLink for a link refused
// there). On failure nothing is left; 0 or the failure.
int CreateExclusively(Files& files, const std::string& path, std::span<const char> bytes,
                      const FileStatus* kept = nullptr);

// What the copy an interrupted save left is to this user now.
enum class CopyState {
  Restorable,    // as recent as the file's last change, and both his to read and write
  Unrestorable,  // as recent, but the file is not his to write or the copy not his to read
  Outlived,      // the file was saved again since the copy was made: the copy is stale
};

struct InterruptedCopy {
  std::string Path;
  CopyState State = CopyState::Restorable;
};

// The whole copy of the old bytes of `path` that an in-place write killed midway left
// beside the file, when there is one that this user or the file's owner made; nullopt
// otherwise. A save that completes removes that copy; one that remains, older than the
// file by more than an in-place write takes, outlived a save by another program.
std::optional<InterruptedCopy> InterruptedSave(Files& files, const std::string& path);
// Puts the bytes of `copy` (found by InterruptedSave) back as the file `path`, safely as
// ReplaceFile, then removes the copy; the French reason on failure, the copy then kept.
std::optional<std::string> RestoreInterruptedSave(Files& files, const std::string& path,
                                                  const std::string& copy);

}  // namespace vemo
