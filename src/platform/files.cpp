// Reading a whole file, and the one safe way to replace one, over the Files interface.
#include "platform/files.h"

#include <cerrno>

namespace vemo {
namespace {

// The kernel's own bound on the links it follows in one path.
constexpr int MaxLinkHops = 40;
// Bytes read at a time when a whole file is read.
constexpr std::size_t ReadChunkBytes = 16384;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows `path` through symbolic links to the name that holds the file; `exists` is
// false when that name is free (a new file, or a dangling link's target).
int ResolveLinks(Files& files, std::string& path, FileStatus& status, bool& exists) {
  for (int hop = 0; hop <= MaxLinkHops; ++hop) {
    const int error = files.Status(path, status);
    exists = error == 0;
    if (error == ENOENT) return 0;
    if (error != 0 || !status.IsLink) return error;
    std::string target;
    if (const int failed = files.ReadLink(path, target)) return failed;
    const std::size_t slash = path.rfind('/');
    path = target.starts_with('/') || slash == std::string::npos ? target
                                                                : path.substr(0, slash + 1) + target;
  }
  return ELOOP;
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

// Fills an open new file, gives it `kept`'s attributes when given, flushes and closes it.
int FinishTemporary(Files& files, int handle, std::span<const char> bytes, const FileStatus* kept) {
  int error = WriteAll(files, handle, bytes);
  if (error == 0 && kept != nullptr) error = files.CopyAttributes(handle, *kept);
  if (error == 0) error = files.Sync(handle);
  const int closed = files.Close(handle);
  return error != 0 ? error : closed;
}

// Writes a file that does not exist yet (a backup's copy), whole or not at all.
int WriteNewFile(Files& files, const std::string& path, std::span<const char> bytes,
                 const FileStatus& kept) {
  std::string temporary;
  int handle = -1;
  if (const int error = files.CreateTemporary(FolderOf(path), temporary, handle)) return error;
  int error = FinishTemporary(files, handle, bytes, &kept);
  if (error == 0) error = files.Rename(temporary, path);
  if (error != 0) files.Remove(temporary);
  return error;
}

// A second name for the file as it is, or a copy where the file system has no hard links.
int KeepBackup(Files& files, const std::string& target, const std::string& backup,
               const FileStatus& status) {
  if (files.Link(target, backup) == 0) return 0;
  std::string old;
  if (const int error = ReadWholeFile(files, target, old)) return error;
  return WriteNewFile(files, backup, old, status);
}

// For a file that has other names or whose folder takes no new file: the new bytes over
// the old ones, every step checked, and the old bytes put back on failure.
int WriteInPlace(Files& files, const std::string& target, const FileStatus& status,
                 std::span<const char> bytes, const std::string* backup) {
  std::string old;
  if (const int error = ReadWholeFile(files, target, old)) return error;
  // Not a second name here: the writing below would change the backup too.
  if (backup != nullptr) {
    if (const int error = WriteNewFile(files, *backup, old, status)) return error;
  }
  int handle = -1;
  int error = files.OpenInPlace(target, handle);
  if (error == 0) {
    error = WriteAll(files, handle, bytes);
    if (error == 0) error = files.Truncate(handle, bytes.size());
    if (error == 0) error = files.Sync(handle);
    if (error != 0) {
      // The old bytes fit where they were; the file's first failure is the one to report.
      WriteAll(files, handle, old);
      files.Truncate(handle, old.size());
      files.Sync(handle);
    }
    const int closed = files.Close(handle);
    if (error == 0) error = closed;
  }
  if (error != 0 && backup != nullptr) files.Remove(*backup);
  return error;
}

int Replace(Files& files, const std::string& path, std::span<const char> bytes,
            const std::string* backup) {
  std::string target = path;
  FileStatus status;
  bool exists = false;
  if (const int error = ResolveLinks(files, target, status, exists)) return error;
  if (exists && !status.IsRegular) return NotRegularFile;
  if (exists) {
    if (const int error = files.CheckWritable(target)) return error;
  }
  FileStatus backup_status;
  if (backup != nullptr && (!exists || files.Status(*backup, backup_status) != ENOENT)) {
    backup = nullptr;  // the first backup stays; nothing to keep without a file
  }
  if (exists && status.Links > 1) return WriteInPlace(files, target, status, bytes, backup);

  std::string temporary;
  int handle = -1;
  if (const int error = files.CreateTemporary(FolderOf(target), temporary, handle)) {
    const bool folder_refuses = error == EACCES || error == EPERM;
    return exists && folder_refuses ? WriteInPlace(files, target, status, bytes, backup) : error;
  }
  int error = FinishTemporary(files, handle, bytes, exists ? &status : nullptr);
  if (error == 0 && backup != nullptr) error = KeepBackup(files, target, *backup, status);
  if (error == 0) {
    error = files.Rename(temporary, target);
    if (error != 0 && backup != nullptr) files.Remove(*backup);
  }
  if (error != 0) files.Remove(temporary);
  return error;
}

}  // namespace

std::string FileErrorText(int error) {
  switch (error) {
    case NotRegularFile: return "ce n'est pas un fichier ordinaire";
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
  if (const int error = Replace(files, path, bytes, backup)) return FileErrorText(error);
  return std::nullopt;
}

}  // namespace vemo
