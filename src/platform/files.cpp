// Reading a whole file, and the one safe way to replace one, over the Files interface.
#include "platform/files.h"

#include <cerrno>
#include <string_view>

namespace vemo {
namespace {

// The kernel's own bound on the links it follows in one path.
constexpr int MaxLinkHops = 40;
// Bytes read at a time when a whole file is read.
constexpr std::size_t ReadChunkBytes = 16384;
// A sticky folder that anyone may write: /tmp, a class's drop folder.
constexpr std::uint32_t SharedFolderBits = 01002;
// Beside a file written in place, ".NAME" + this holds its old bytes until the new ones
// are on the disk.
constexpr std::string_view InterruptedSaveSuffix = ".vemo-old";
// That copy is readable by the file's owner alone, whatever the file's own mode.
constexpr std::uint32_t InterruptedSaveMode = 0600;
// The in-place write starts as soon as its copy is whole, and its last write comes well
// within this: a file changed later than this after its copy was saved again since.
constexpr std::int64_t InterruptedSaveSeconds = 60;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CopyNameOf(const std::string& path) {
  const std::string name = NameOf(path);
  return path.substr(0, path.size() - name.size()) + "." + name + std::string(InterruptedSaveSuffix);
}

// Whether the kernel would let this user follow the link `link_path`, found in the folder
// `folder` (a path without links), were it checking: not in a shared folder unless the
// link is this user's or the folder owner's. Resolving links ourselves bypasses the
// kernel's own check.
int CheckLinkMayBeFollowed(Files& files, const std::string& folder, const FileStatus& link) {
  FileStatus status;
  if (const int error = files.Status(folder, status)) return error;
  const bool shared = (status.Mode & SharedFolderBits) == SharedFolderBits;
  if (shared && link.Owner != files.UserId() && link.Owner != status.Owner) return UnsafeLink;
  return 0;
}

// `path`'s names, last first, so that the next one to walk is at the back.
void PushNames(std::string_view path, std::vector<std::string>& pending) {
  std::size_t end = path.size();
  while (end > 0) {
    const std::size_t slash = path.rfind('/', end - 1);
    const std::size_t begin = slash == std::string_view::npos ? 0 : slash + 1;
    if (end > begin) pending.emplace_back(path.substr(begin, end - begin));
    if (slash == std::string_view::npos) break;
    end = slash;
  }
}

std::string Joined(const std::string& folder, const std::string& name) {
  std::string joined = folder;
  if (!joined.empty() && joined != "/") joined += '/';
  joined += name;
  return joined;
}

// Walks `path` one name at a time, never letting the system follow a link: each link met,
// a folder's name as well as the last one, is checked as the kernel would check it, then
// read and walked in its turn. `path` becomes the name that holds the file, with no link
// left in it; `exists` is false when that name is free (a new file, or a dangling link's
// target). On UnsafeLink `path` is the link refused.
int ResolveLinks(Files& files, std::string& path, FileStatus& status, bool& exists) {
  std::vector<std::string> pending;
  PushNames(path, pending);
  std::string walked = path.starts_with('/') ? "/" : "";  // "" for the current folder
  int hops = 0;
  while (!pending.empty()) {
    const std::string name = std::move(pending.back());
    pending.pop_back();
    if (name == ".") continue;
    if (name == "..") {
      // `walked` holds no link: its parent is the one the system would reach.
      const std::size_t slash = walked.rfind('/');
      const std::string_view last = slash == std::string::npos ? walked : std::string_view(walked).substr(slash + 1);
      if (walked.empty() || last == "..") {
        walked = Joined(walked, name);
      } else if (walked != "/") {
        walked = slash == std::string::npos ? "" : slash == 0 ? "/" : walked.substr(0, slash);
      }
      continue;
    }
    const std::string next = Joined(walked, name);
    FileStatus found;
    if (const int error = files.Status(next, found)) {
      // A free last name is a new file; a missing folder, the failure it is.
      if (error == ENOENT && pending.empty()) {
        path = next;
        exists = false;
        return 0;
      }
      return error;
    }
    if (!found.IsLink) {
      walked = next;
      continue;
    }
    if (++hops > MaxLinkHops) return ELOOP;
    if (const int refused = CheckLinkMayBeFollowed(files, walked.empty() ? "." : walked, found)) {
      if (refused == UnsafeLink) path = next;
      return refused;
    }
    std::string target;
    if (const int error = files.ReadLink(next, target)) return error;
    if (target.empty()) return ENOENT;
    PushNames(target, pending);
    if (target.starts_with('/')) walked.assign(1, '/');
  }
  path = walked.empty() ? "." : walked;
  const int error = files.Status(path, status);
  exists = error == 0;
  return error;
}

// Every byte, or the failure: a write that makes no progress is a full disk.
int WriteAll(Files& files, int handle, std::span<const char> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t n = 0;
    if (const int error = files.WriteAt(handle, done, bytes.data() + done, bytes.size() - done, n)) {
      return error;
    }
    if (n == 0) return ENOSPC;
    done += n;
  }
  return 0;
}

// Fills an open new file, then gives it `kept`'s attributes, or a new file's mode without
// `kept`, and flushes it: until then only this user may read it.
int Fill(Files& files, int handle, std::span<const char> bytes, const FileStatus* kept) {
  int error = WriteAll(files, handle, bytes);
  if (error == 0) error = kept != nullptr ? files.CopyAttributes(handle, *kept) : files.SetNewFileMode(handle);
  if (error == 0) error = files.Sync(handle);
  return error;
}

// A new whole file holding `bytes` in `folder` under a fresh hidden name `path`, written
// under no name at all where the file system allows. `created` tells whether the folder
// took the new file at all; on failure nothing is left.
int WriteTemporary(Files& files, const std::string& folder, std::span<const char> bytes,
                   const FileStatus* kept, std::string& path, bool& created) {
  int handle = -1;
  created = true;
  if (files.CreateUnnamed(folder, handle) == 0) {
    int error = Fill(files, handle, bytes, kept);
    const bool filled = error == 0;
    if (filled) error = files.NameUnnamed(handle, folder, path);
    const int closed = files.Close(handle);
    if (error == 0 && closed != 0) {
      files.Remove(path);
      error = closed;
    }
    if (error == 0 || !filled) return error;
    // Written, but it cannot be named here (no /proc): again, under a name of its own.
  }
  if (const int error = files.CreateTemporary(folder, path, handle)) {
    created = false;
    return error;
  }
  int error = Fill(files, handle, bytes, kept);
  const int closed = files.Close(handle);
  if (error == 0) error = closed;
  if (error != 0) files.Remove(path);
  return error;
}

// Writes `bytes` whole under `path` or not at all, replacing what has that name.
int WriteNewFile(Files& files, const std::string& path, std::span<const char> bytes,
                 const FileStatus* kept) {
  std::string temporary;
  bool created = false;
  if (const int error = WriteTemporary(files, FolderOf(path), bytes, kept, temporary, created)) {
    return error;
  }
  const int error = files.Rename(temporary, path);
  if (error != 0) files.Remove(temporary);
  return error;
}

// A second name for the file as it is, or a copy where the file system has no hard links.
int KeepBackup(Files& files, const std::string& target, const std::string& backup,
               const FileStatus& status) {
  if (files.Link(target, backup) == 0) return 0;
  std::string old;
  if (const int error = ReadWholeFile(files, target, old)) return error;
  return WriteNewFile(files, backup, old, &status);
}

// Whether the in-place copy beside the file already holds the bytes being written (a
// restoration), and is to be removed once they are on the disk.
enum class Writing { New, FromInterruptedSave };

// For a file that has other names or whose folder takes no new file: the new bytes over
// the old ones, every step checked, the old bytes put back on failure, and kept whole
// beside the file meanwhile where the folder takes a new file, so that a kill between
// the writing and the truncation leaves them to be restored.
int WriteInPlace(Files& files, const std::string& target, const FileStatus& status,
                 std::span<const char> bytes, const std::string* backup, Writing writing) {
  std::string old;
  if (const int error = ReadWholeFile(files, target, old)) return error;
  // Not a second name here: the writing below would change the backup too.
  const bool backed_up = backup != nullptr && WriteNewFile(files, *backup, old, &status) == 0;
  const std::string copy = CopyNameOf(target);
  FileStatus copy_status = status;
  copy_status.Mode = InterruptedSaveMode;
  const bool copied =
      writing == Writing::FromInterruptedSave || WriteNewFile(files, copy, old, &copy_status) == 0;
  int handle = -1;
  int error = files.OpenInPlace(target, handle);
  bool whole = true;  // the file holds, flushed, the new bytes or those it had
  if (error == 0) {
    error = WriteAll(files, handle, bytes);
    if (error == 0) error = files.Truncate(handle, bytes.size());
    if (error == 0) error = files.Sync(handle);
    if (error != 0) {
      // The old bytes fit where they were; the file's first failure is the one to report.
      whole = WriteAll(files, handle, old) == 0 && files.Truncate(handle, old.size()) == 0 &&
              files.Sync(handle) == 0;
    }
    const int closed = files.Close(handle);
    if (error == 0) error = closed;
  }
  // A failed restoration leaves the file as the kill did: its copy is still needed. A
  // completed save outlives any copy, this one's or an earlier kill's.
  if (error == 0 || (copied && whole && writing == Writing::New)) files.Remove(copy);
  if (error != 0 && backed_up) files.Remove(*backup);
  return error;
}

int Replace(Files& files, const std::string& path, std::span<const char> bytes,
            const std::string* backup, Writing writing, std::string& refused_link) {
  std::string target = path;
  FileStatus status;
  bool exists = false;
  if (const int error = ResolveLinks(files, target, status, exists)) {
    if (error == UnsafeLink) refused_link = target;
    return error;
  }
  if (exists && !status.IsRegular) return NotRegularFile;
  if (exists) {
    if (const int error = files.CheckWritable(target)) return error;
  }
  FileStatus backup_status;
  if (backup != nullptr && (!exists || files.Status(*backup, backup_status) != ENOENT)) {
    backup = nullptr;  // the first backup stays; nothing to keep without a file
  }
  if (exists && status.Links > 1) return WriteInPlace(files, target, status, bytes, backup, writing);

  std::string temporary;
  bool created = false;
  int error = WriteTemporary(files, FolderOf(target), bytes, exists ? &status : nullptr, temporary, created);
  if (!created) {
    const bool folder_refuses = error == EACCES || error == EPERM;
    return exists && folder_refuses ? WriteInPlace(files, target, status, bytes, backup, writing) : error;
  }
  if (error != 0) return error;
  // A backup that cannot be made is skipped: the save itself goes on.
  const bool backed_up = backup != nullptr && KeepBackup(files, target, *backup, status) == 0;
  error = files.Rename(temporary, target);
  if (error != 0) {
    files.Remove(temporary);
    if (backed_up) files.Remove(*backup);
  } else {
    // The file is whole and newer than any copy an earlier in-place write left.
    files.Remove(CopyNameOf(target));
  }
  return error;
}

std::optional<std::string> ReplaceText(Files& files, const std::string& path, std::span<const char> bytes,
                                       const std::string* backup, Writing writing) {
  std::string refused_link;
  const int error = Replace(files, path, bytes, backup, writing, refused_link);
  if (error == 0) return std::nullopt;
  if (error == UnsafeLink) {
    return "le lien symbolique " + refused_link +
           " appartient à un autre utilisateur, dans un dossier partagé : il n'est pas suivi";
  }
  return FileErrorText(error);
}

}  // namespace

std::string FileErrorText(int error) {
  switch (error) {
    case NotRegularFile: return "ce n'est pas un fichier ordinaire";
    case UnsafeLink: return "un lien symbolique d'un autre utilisateur, dans un dossier partagé, n'est pas suivi";
    case ENOSPC:
    case EDQUOT: return "le disque est plein";
    case EACCES:
    case EPERM: return "accès refusé";
    case ENOENT: return "le dossier n'existe pas";
    case ENOTDIR: return "un élément du chemin n'est pas un dossier";
    case EISDIR: return "c'est un dossier";
    case EROFS: return "le support est en lecture seule";
    case ENAMETOOLONG: return "le nom est trop long";
    case ELOOP: return "trop de liens symboliques";
    case EFBIG: return "le fichier est trop grand";
    case EIO: return "erreur d'entrée-sortie";
    default: return "erreur système n°" + std::to_string(error);
  }
}

int ReadWholeFile(Files& files, const std::string& path, std::string& bytes, std::size_t limit) {
  int handle = -1;
  if (const int error = files.OpenForReading(path.c_str(), handle)) return error;
  bytes.clear();
  int error = 0;
  for (;;) {
    // One byte past the limit tells a file of exactly `limit` bytes from a longer one.
    const std::size_t room = limit - bytes.size() < ReadChunkBytes ? limit - bytes.size() + 1
                                                                   : ReadChunkBytes;
    const std::size_t start = bytes.size();
    bytes.resize(start + room);
    std::size_t n = 0;
    error = files.Read(handle, bytes.data() + start, room, n);
    bytes.resize(start + n);
    if (error != 0 || n == 0) break;
    if (bytes.size() > limit) {
      error = EFBIG;
      break;
    }
  }
  files.Close(handle);
  return error;
}

std::optional<std::string> ReplaceFile(Files& files, const std::string& path,
                                       std::span<const char> bytes, const std::string* backup) {
  return ReplaceText(files, path, bytes, backup, Writing::New);
}

int CreateExclusively(Files& files, const std::string& path, std::span<const char> bytes,
                      const FileStatus* kept) {
  // The folder is walked as a replaced file's path is; the new name itself is never
  // followed.
  std::string folder = FolderOf(path);
  FileStatus status;
  bool exists = false;
  if (const int error = ResolveLinks(files, folder, status, exists)) return error;
  if (!exists) return ENOENT;
  std::string temporary;
  bool created = false;
  if (const int error = WriteTemporary(files, folder, bytes, kept, temporary, created)) {
    return error;
  }
  // A second name, unlike a rename, is refused when anything has that name already.
  const int error = files.Link(temporary, Joined(folder, NameOf(path)));
  files.Remove(temporary);
  return error;
}

std::optional<InterruptedCopy> InterruptedSave(Files& files, const std::string& path) {
  std::string target = path;
  FileStatus status;
  bool exists = false;
  if (ResolveLinks(files, target, status, exists) != 0 || !exists) return std::nullopt;
  InterruptedCopy copy{CopyNameOf(target)};
  FileStatus found;
  if (files.Status(copy.Path, found) != 0 || !found.IsRegular) return std::nullopt;
  // Another user's file under that name is no copy of ours to put back.
  if (found.Owner != files.UserId() && found.Owner != status.Owner) return std::nullopt;
  // Seconds apart, then nanoseconds: no product that a far date could overflow.
  const std::int64_t apart = status.ModifiedSeconds - found.ModifiedSeconds;
  const bool outlived = apart > InterruptedSaveSeconds ||
                        (apart == InterruptedSaveSeconds && status.ModifiedNanoseconds > found.ModifiedNanoseconds);
  int handle = -1;
  const bool readable = files.OpenForReading(copy.Path.c_str(), handle) == 0;
  if (readable) files.Close(handle);
  if (outlived) {
    copy.State = CopyState::Outlived;
  } else if (!readable || files.CheckWritable(target) != 0) {
    copy.State = CopyState::Unrestorable;
  }
  return copy;
}

std::optional<std::string> RestoreInterruptedSave(Files& files, const std::string& path,
                                                  const std::string& copy) {
  std::string old;
  if (const int error = ReadWholeFile(files, copy, old)) return FileErrorText(error);
  return ReplaceText(files, path, old, nullptr, Writing::FromInterruptedSave);
}

}  // namespace vemo
