#pragma once
// An exclusive hold on a data folder for the life of a run: two processes
// writing one folder would lose each other's saves. The hold is an advisory
// lock on "<folder>/.lock", released by the system when the process ends,
// however it ends, so a killed run never leaves the folder locked.

#include "engine/core/Result.h"

#include <filesystem>

namespace engine {

class DataFolderLock {
 public:
  // The hold, or why not: "already in use by another process" when another run
  // holds it, else the system's reason.
  static Result<DataFolderLock> Acquire(const std::filesystem::path& folder);

  DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace engine
