/*
 * Holds a data folder for one process through a non-blocking exclusive flock, which lasts as long
 * as the descriptor stays open. Acquire opens and locks the file, then hands the descriptor to the
 * returned object; moves pass it on, and the last owner closes it.
 */
#include "engine/persistence/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

Result<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder) {
  using R = Result<DataFolderLock>;
  const std::filesystem::path file = folder / ".lock";
  // O_CLOEXEC keeps a program started through exec from inheriting the descriptor and holding the
  // lock after this process ends.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) {
    return R::Failure("cannot lock the data folder '" + folder.string() + "' (" + file.string() +
                      "): " + std::error_code(errno, std::generic_category()).message());
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved before close, which may overwrite errno.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      return R::Failure("the data folder '" + folder.string() + "' is already in use by another running game");
    }
    return R::Failure("cannot lock the data folder '" + folder.string() +
                      "': " + std::error_code(err, std::generic_category()).message());
  }
  return R(DataFolderLock(fd));
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
