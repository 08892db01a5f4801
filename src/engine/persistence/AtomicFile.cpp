#include "engine/persistence/AtomicFile.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
  std::filesystem::path result = path;
  result += suffix;
  return result;
}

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

// 0 on success, ENOENT when absent, another errno on failure.
int ReadWhole(const std::filesystem::path& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  out.clear();
  char buffer[16384];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return err;
    }
    if (got == 0) break;
    out.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return 0;
}

bool IsRegularFile(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Fallback for file systems without hard links: a synced byte copy.
bool CopyDurably(const std::filesystem::path& from, const std::filesystem::path& to, int& err) {
  std::string bytes;
  err = ReadWhole(from, bytes);
  if (err != 0) return false;
  int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    err = errno;
    return false;
  }
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (!ok) err = errno;
  ::close(fd);
  return ok;
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path path) : path_(std::move(path)) {}

std::filesystem::path AtomicFile::TempPath() const { return WithSuffix(path_, ".tmp"); }
std::filesystem::path AtomicFile::BackupPath() const { return WithSuffix(path_, ".bak"); }

bool AtomicFile::MakeBackupLink(std::string& error) {
  const std::filesystem::path backupTemp = WithSuffix(path_, ".bak.tmp");
  ::unlink(backupTemp.c_str());  // left over from a killed write
  if (::link(path_.c_str(), backupTemp.c_str()) == 0) return true;
  int linkErr = errno;
  int copyErr = 0;
  if (CopyDurably(path_, backupTemp, copyErr)) return true;
  error = "cannot keep backup (link: " + ErrnoText(linkErr) + ", copy: " + ErrnoText(copyErr) + ")";
  ::unlink(backupTemp.c_str());
  return false;
}

bool AtomicFile::MoveBackupLinkIntoPlace(std::string& error) {
  const std::filesystem::path backupTemp = WithSuffix(path_, ".bak.tmp");
  if (::rename(backupTemp.c_str(), BackupPath().c_str()) != 0) {
    error = "cannot replace backup: " + ErrnoText(errno);
    ::unlink(backupTemp.c_str());
    return false;
  }
  // rename() between two names of one file succeeds without removing the source;
  // that happens when a killed write already made the backup a link of the primary.
  ::unlink(backupTemp.c_str());
  return true;
}

FileWriteResult AtomicFile::Write(std::string_view text) {
  const std::filesystem::path temp = TempPath();
  auto stopped = [](int step) {
    return FileWriteResult{false, "write stopped before step " + std::to_string(step)};
  };
  auto failed = [&](const std::string& what, int fd) {
    int err = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return FileWriteResult{false, what + " '" + temp.string() + "': " + ErrnoText(err)};
  };

  if (Crashes(CreateTemp)) return stopped(CreateTemp);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failed("cannot create", -1);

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
  if (::fsync(fd) != 0) return failed("cannot sync", fd);
  if (::close(fd) != 0) return failed("cannot close", -1);

  // The hook runs at every step even when there is no primary to back up, so
  // step numbers mean the same thing on every write.
  if (Crashes(LinkBackupTemp)) return stopped(LinkBackupTemp);
  std::string backupError;
  const bool linked = IsRegularFile(path_) && MakeBackupLink(backupError);
  if (Crashes(ReplaceBackup)) return stopped(ReplaceBackup);
  if (linked) MoveBackupLinkIntoPlace(backupError);
  if (!backupError.empty()) {
    // The replacement below is still atomic; only the second copy is lost.
    Log::Warning("AtomicFile '{}': {}", path_.string(), backupError);
  }

  if (Crashes(ReplacePrimary)) return stopped(ReplacePrimary);
  if (::rename(temp.c_str(), path_.c_str()) != 0) return failed("cannot rename", -1);

  if (Crashes(SyncDirectory)) return stopped(SyncDirectory);
  std::filesystem::path dir = path_.parent_path();
  if (dir.empty()) dir = ".";
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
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
    std::string text;
    int err = ReadWhole(candidates[i], text);
    if (err == ENOENT) continue;
    if (err != 0) {
      result.problems.push_back({candidates[i], ErrnoText(err), false});
      continue;
    }
    std::string why;
    if (validator && !validator(text, why)) {
      result.problems.push_back({candidates[i], why, true});
      continue;
    }
    result.ok = true;
    result.text = std::move(text);
    result.source = i == 0 ? FileSource::Primary : FileSource::Backup;
    return result;
  }
  if (result.problems.empty()) {
    result.error.append("'").append(path_.string()).append("' does not exist");
  } else {
    result.error = "no usable copy of '" + path_.string() + "':";
    for (const FileProblem& problem : result.problems) {
      result.error.append(" '").append(problem.path.string()).append("': ").append(problem.error).append(";");
    }
    result.error.pop_back();
  }
  return result;
}

std::filesystem::path AtomicFile::SetAside(const std::filesystem::path& damaged, std::string& error) {
  for (int n = 1; n < 10000; ++n) {
    std::filesystem::path target = damaged;
    target += ".corrupt-" + std::to_string(n);
    struct stat info {};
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

}  // namespace engine
