/*
 * Replaces a file's content so that the name keeps its old content until one rename puts the
 * synced new content there, with the previous valid content held in a backup beside it. Write
 * fills a fresh temporary file, syncs it, links the current primary to a temporary backup name,
 * then renames backup and primary into place, in that order. Read tries the primary and falls back
 * to the backup. Identities remembered in trusted_ and damaged_ let later calls judge an unchanged
 * primary without reading it again. Damaged copies are moved or copied to numbered names.
 */
#include "engine/persistence/AtomicFile.h"

#include "engine/core/Log.h"
#include "engine/core/serialization/JsonText.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// Appends to the whole name instead of replacing the extension: "save.json" with ".bak" gives
// "save.json.bak". The result stays in the same folder, which rename() and link() need because
// neither crosses file systems.
std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
  std::filesystem::path result = path;
  result += suffix;
  return result;
}

// write() may take fewer bytes than asked, so the loop drops what was taken and goes on: of 10
// bytes with 4 written, the next call gets the last 6. On failure errno is left for the caller's
// message.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Built by appending: GCC 12 warns wrongly about `"'" + text + "'"`.
std::string Quoted(const std::filesystem::path& path) {
  std::string text;
  text.append("'").append(path.string()).append("'");
  return text;
}

// A bare name such as "save.json" has an empty parent path, which cannot be opened as a folder, so
// it becomes ".".
std::filesystem::path FolderOf(const std::filesystem::path& path) {
  std::filesystem::path dir = path.parent_path();
  return dir.empty() ? std::filesystem::path(".") : dir;
}

// A new file that did not exist before, never reached through a link.
int CreateExclusive(const std::filesystem::path& path) {
  // The mode belongs to the file, not its name, so a primary put in place by renaming this file is
  // also readable and writable by its owner only.
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// Fallback for file systems without hard links: a synced byte copy.
bool CopyDurably(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
  Result<std::string> bytes = ReadRegularFile(from, from.string());
  if (!bytes) {
    error = bytes.Error();
    return false;
  }
  int fd = CreateExclusive(to);
  if (fd < 0) {
    error = "cannot create '" + to.string() + "': " + ErrnoText(errno);
    return false;
  }
  bool ok = WriteAll(fd, *bytes) && ::fsync(fd) == 0;
  // The message is built before close() and unlink(), which may change errno.
  if (!ok) error = "cannot write '" + to.string() + "': " + ErrnoText(errno);
  ::close(fd);
  // Only a file created above is removed; when the name was already taken, the function has
  // returned before this point.
  if (!ok) ::unlink(to.c_str());
  return ok;
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path path, Validator validator)
    : path_(std::move(path)), validator_(std::move(validator)) {}

std::filesystem::path AtomicFile::BackupPath() const { return WithSuffix(path_, ".bak"); }

// The counter grows with each call, so retries get new names. With pid 812 and sequence_ at 4,
// kind "tmp" turns "save.json" into "save.json.tmp-812-5". RemoveLeftovers relies on the kinds
// "tmp" and "bak.tmp" coming right after the file name.
std::filesystem::path AtomicFile::FreshName(const char* kind) const {
  return WithSuffix(path_,
                    std::string(".") + kind + "-" + std::to_string(::getpid()) + "-" + std::to_string(++sequence_));
}

// Matches by prefix without the pid, so files left by earlier processes go too; only one writer
// may therefore work on a path at a time. "save.json.bak" and "save.json.corrupt-1" match neither
// prefix and stay.
void AtomicFile::RemoveLeftovers() const {
  const std::string name = path_.filename().string();
  const std::string tempPrefix = name + ".tmp";
  const std::string backupTempPrefix = name + ".bak.tmp";
  DIR* dir = ::opendir(FolderOf(path_).c_str());
  if (dir == nullptr) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view entryName = entry->d_name;
    if (!entryName.starts_with(tempPrefix) && !entryName.starts_with(backupTempPrefix)) continue;
    struct stat info {};
    if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // A planted directory is only removed when empty; either way it is never
    // written into, since every write picks a fresh name.
    ::unlinkat(dirFd, entry->d_name, S_ISDIR(info.st_mode) ? AT_REMOVEDIR : 0);
  }
  ::closedir(dir);
}

// Device, inode, size and modification time stand for the content. lstat() describes a link
// itself, not its target. The time is packed into nanoseconds: 2 s and 5 ns become 2000000005.
// Adding a hard link or renaming the file changes none of these values, so an identity survives
// both.
std::optional<AtomicFile::Identity> AtomicFile::IdentityOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
  return Identity{info.st_dev, info.st_ino, static_cast<std::int64_t>(info.st_size),
                  static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// With copyKept true, the next Write replaces this same file without setting it aside again; with
// false, Write moves it aside first. A file changed in between no longer matches and is judged
// afresh.
void AtomicFile::MarkPrimaryDamaged(bool copyKept) {
  trusted_.reset();
  damaged_ = IdentityOf(path_);
  damagedCopyKept_ = copyKept;
}

bool AtomicFile::PrimaryIsValid(std::string& why) const {
  // Testing damaged_ first matters: for a missing file both sides would be empty optionals and
  // compare equal.
  if (damaged_ && IdentityOf(path_) == damaged_) {
    why = "damaged content";
    return false;
  }
  if (trusted_ && IdentityOf(path_) == trusted_) return true;
  Result<std::string> text = ReadRegularFile(path_, path_.string());
  if (!text) {
    why = text.Error();
    return false;
  }
  // Without a validator, being readable is enough.
  return !validator_ || validator_(*text, why);
}

// A hard link gives the current bytes a second name, so renaming the new file over path_ later
// drops only the first name and the old content lives on. Where linking fails for a reason other
// than a taken name, a byte copy is tried.
bool AtomicFile::MakeBackupLink(std::filesystem::path& linkPath, std::string& error) const {
  for (int attempt = 0; attempt < 16; ++attempt) {
    linkPath = FreshName("bak.tmp");
    if (::link(path_.c_str(), linkPath.c_str()) == 0) return true;
    if (errno == EEXIST) continue;
    const int linkErr = errno;
    std::string copyError;
    if (CopyDurably(path_, linkPath, copyError)) return true;
    error = "cannot keep backup (link: " + ErrnoText(linkErr) + "; copy: " + copyError + ")";
    return false;
  }
  error = "cannot keep backup: no free temporary name";
  return false;
}

FileWriteResult AtomicFile::Write(std::string_view text) {
  RemoveLeftovers();
  std::filesystem::path temp;
  // Unlike failed, this removes nothing: temporary files stay on disk until the next Write calls
  // RemoveLeftovers.
  auto stopped = [](int step) { return FileWriteResult{false, "write stopped before step " + std::to_string(step)}; };
  auto failed = [&](const std::string& what, int fd) {
    // Saved first, since close() and unlink() below may overwrite it.
    int err = errno;
    if (fd >= 0) ::close(fd);
    if (!temp.empty()) ::unlink(temp.c_str());
    return FileWriteResult{false, what + " '" + (temp.empty() ? path_ : temp).string() + "': " + ErrnoText(err)};
  };

  if (Crashes(CreateTemp)) return stopped(CreateTemp);
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = FreshName("tmp");
    fd = CreateExclusive(temp);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int err = errno;
    // No temporary file exists here, so an empty temp makes failed skip the unlink and name path_
    // instead.
    temp.clear();
    errno = err;
    return failed("cannot create a temporary file beside", -1);
  }

  // Two parts let the hook stop between them: 5 bytes are written as 2, then 3. Empty text writes
  // nothing and yields an empty file.
  const size_t half = text.size() / 2;
  if (Crashes(WriteFirstHalf)) {
    ::close(fd);
    return stopped(WriteFirstHalf);
  }
  if (!WriteAll(fd, text.substr(0, half))) return failed("cannot write", fd);
  if (Crashes(WriteRest)) {
    ::close(fd);
    return stopped(WriteRest);
  }
  if (!WriteAll(fd, text.substr(half))) return failed("cannot write", fd);
  if (Crashes(SyncTemp)) {
    ::close(fd);
    return stopped(SyncTemp);
  }
  // Must come before the rename, or after a power loss the primary's name could lead to content
  // that never reached the disk.
  if (::fsync(fd) != 0) return failed("cannot sync", fd);
  struct stat written {};
  // Taken from the temporary file, yet valid for the primary afterwards, because the rename keeps
  // the inode, size and modification time.
  const bool known = ::fstat(fd, &written) == 0;
  if (::close(fd) != 0) return failed("cannot close", -1);

  // The hook runs at every step even when there is no primary to back up, so
  // step numbers mean the same thing on every write.
  if (Crashes(LinkBackupTemp)) return stopped(LinkBackupTemp);
  std::string backupError;
  std::filesystem::path backupTemp;
  bool linked = false;
  struct stat primary {};
  if (damaged_ && damagedCopyKept_ && IdentityOf(path_) == damaged_) {
    // Its bytes were kept aside when the damage was found; the backup stays as it is.
  } else if (::lstat(path_.c_str(), &primary) == 0 && S_ISREG(primary.st_mode)) {
    std::string why;
    if (PrimaryIsValid(why)) {
      linked = MakeBackupLink(backupTemp, backupError);
    } else {
      // Its bytes are kept; the backup (an earlier good copy) stays as it is.
      std::string moveError;
      const std::filesystem::path aside = SetAside(path_, moveError);
      if (aside.empty()) {
        // SetAside has put its reason in moveError, and errno may be stale by now, so failed gets
        // a fixed code.
        errno = EIO;
        return failed("cannot move the damaged copy aside (" + moveError + ") before replacing", -1);
      }
      Log::Warning("AtomicFile '{}': the current copy is not valid ({}); kept as '{}', the backup is left as it was",
                   path_.string(), why, aside.string());
    }
  }
  if (Crashes(ReplaceBackup)) return stopped(ReplaceBackup);
  if (linked) {
    // link() cannot replace an existing backup, but rename() can in one step, so the backup name
    // always leads to a whole copy.
    if (::rename(backupTemp.c_str(), BackupPath().c_str()) != 0) {
      backupError = "cannot replace backup: " + ErrnoText(errno);
    }
    // rename() between two names of one file succeeds without removing the source.
    ::unlink(backupTemp.c_str());
  }
  if (!backupError.empty()) {
    // The replacement below is still atomic; only the second copy is lost.
    Log::Warning("AtomicFile '{}': {}", path_.string(), backupError);
  }

  if (Crashes(ReplacePrimary)) return stopped(ReplacePrimary);
  if (::rename(temp.c_str(), path_.c_str()) != 0) return failed("cannot rename", -1);
  damaged_.reset();
  if (known) {
    trusted_ = Identity{written.st_dev, written.st_ino, static_cast<std::int64_t>(written.st_size),
                        static_cast<std::int64_t>(written.st_mtim.tv_sec) * 1000000000 + written.st_mtim.tv_nsec};
  } else {
    trusted_.reset();
  }

  if (Crashes(SyncDirectory)) return stopped(SyncDirectory);
  int dirFd = ::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    // Syncing the folder makes the renames themselves durable. EINVAL means the file system cannot
    // sync folders. Other errors only warn, as the new content is already in place.
    if (::fsync(dirFd) != 0 && errno != EINVAL) {
      Log::Warning("AtomicFile '{}': cannot sync folder: {}", path_.string(), ErrnoText(errno));
    }
    ::close(dirFd);
  }
  return {true, {}};
}

FileReadResult AtomicFile::Read(const Validator& validator) const {
  FileReadResult result;
  const std::filesystem::path candidates[] = {path_, BackupPath()};
  for (int i = 0; i < 2; ++i) {
    struct stat info {};
    // A missing file is no problem entry, so when both are missing the error says the file does
    // not exist.
    if (::lstat(candidates[i].c_str(), &info) != 0 && errno == ENOENT) continue;
    Result<std::string> text = ReadRegularFile(candidates[i], Quoted(candidates[i]));
    if (!text) {
      result.problems.push_back({candidates[i], text.Error(), false});
      continue;
    }
    std::string why;
    if (validator && !validator(*text, why)) {
      result.problems.push_back({candidates[i], why, true});
      continue;
    }
    // Lets the next Write back up this primary without reading it again, as long as its identity
    // is unchanged.
    if (i == 0) trusted_ = IdentityOf(path_);
    result.ok = true;
    result.text = std::move(*text);
    result.source = i == 0 ? FileSource::Primary : FileSource::Backup;
    return result;
  }
  if (result.problems.empty()) {
    result.error.append("'").append(path_.string()).append("' does not exist");
  } else {
    result.error = "no usable copy of '" + path_.string() + "':";
    // Read errors name their file already; validator reasons do not.
    for (const FileProblem& problem : result.problems) {
      result.error.append(" ");
      if (problem.damaged) result.error.append(Quoted(problem.path)).append(": ");
      result.error.append(problem.error).append(";");
    }
    // Drops the last ";": two damaged copies give "no usable copy of 'a': 'a': bad; 'a.bak': bad".
    result.error.pop_back();
  }
  return result;
}

// Checks with the stored validator and never looks at the primary. Here a missing backup is an
// error.
FileReadResult AtomicFile::ReadBackup() const {
  FileReadResult result;
  const std::filesystem::path backup = BackupPath();
  Result<std::string> text = ReadRegularFile(backup, Quoted(backup));
  if (!text) {
    result.error = text.Error();
    return result;
  }
  std::string why;
  if (validator_ && !validator_(*text, why)) {
    result.error = why;
    result.problems.push_back({backup, why, true});
    return result;
  }
  result.ok = true;
  result.text = std::move(*text);
  result.source = FileSource::Backup;
  return result;
}

// Returns the new name, or an empty path with error set. With ".corrupt-1" and ".corrupt-2" taken,
// the file becomes ".corrupt-3".
std::filesystem::path AtomicFile::SetAside(const std::filesystem::path& damaged, std::string& error) {
  for (int n = 1; n < 10000; ++n) {
    const std::filesystem::path target = WithSuffix(damaged, ".corrupt-" + std::to_string(n));
    // A second name first: link() never replaces an existing copy.
    if (::link(damaged.c_str(), target.c_str()) == 0) {
      ::unlink(damaged.c_str());
      return target;
    }
    if (errno == EEXIST) continue;
    struct stat info {};
    // Reached when link() failed for another reason, such as no hard link support. rename() would
    // replace an existing copy, so the name must be free first.
    if (::lstat(target.c_str(), &info) == 0) continue;
    if (::rename(damaged.c_str(), target.c_str()) != 0) {
      error = "cannot move '" + damaged.string() + "' aside: " + ErrnoText(errno);
      return {};
    }
    return target;
  }
  error = "too many set-aside copies of '" + damaged.string() + "'";
  return {};
}

// Numbers copies as SetAside does, but leaves the damaged file under its own name.
std::filesystem::path AtomicFile::CopyAside(const std::filesystem::path& damaged, std::string& error) {
  for (int n = 1; n < 10000; ++n) {
    const std::filesystem::path target = WithSuffix(damaged, ".corrupt-" + std::to_string(n));
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0) continue;
    if (CopyDurably(damaged, target, error)) return target;
    if (errno != EEXIST) return {};
  }
  error = "too many set-aside copies of '" + damaged.string() + "'";
  return {};
}

}  // namespace engine
