#pragma once
// Durable whole-file replacement. A reader that opens the file at any moment,
// including after the process was killed mid-save, finds a complete copy under
// the primary name or, failing that, under "<path>.bak".
//
// Temporary files get a fresh name per write ("<name>.tmp-<pid>-<n>"), are
// created exclusively and never through a link, so nothing planted at a
// temporary path is followed or blocks a save; left-overs of killed writes are
// removed by the next write. The primary becomes the backup only when it reads
// back valid: a damaged or unreadable primary is moved aside instead, so a good
// backup is never replaced by a bad copy.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where the text of a read came from.
enum class FileSource { None, Primary, Backup };

// One file that was present but could not be used, and why.
struct FileProblem {
  std::filesystem::path path;
  std::string error;
  // True when the bytes were read but rejected by the validator (the file is
  // damaged, not merely unreadable), so the caller may set it aside.
  bool damaged = false;
};

struct FileReadResult {
  bool ok = false;
  std::string text;
  std::string error;  // empty when ok; otherwise names the files tried
  FileSource source = FileSource::None;
  std::vector<FileProblem> problems;  // every rejected copy, primary first
};

struct FileWriteResult {
  bool ok = false;
  std::string error;
};

class AtomicFile {
 public:
  // The steps of one Write, in order. A kill between any two of them leaves a
  // complete old or new copy readable through Read.
  enum Step : int {
    CreateTemp = 1,  // create a fresh temporary file, exclusively
    WriteFirstHalf,  // a kill here leaves a torn temporary file
    WriteRest,
    SyncTemp,        // fsync and close the temporary file
    LinkBackupTemp,  // a fresh temporary name becomes a second name of the (valid) primary
    ReplaceBackup,   // rename it over "<path>.bak"
    ReplacePrimary,  // rename the temporary file over the primary
    SyncDirectory,   // make the renames durable
    StepCount = SyncDirectory
  };

  // Text check supplied by the caller: false (with a reason) marks a copy as damaged.
  using Validator = std::function<bool(std::string_view text, std::string& error)>;
  // Test hook run before each step; returning true stops the write right there,
  // leaving the files exactly as a killed process would.
  using CrashPoint = std::function<bool(int step)>;

  explicit AtomicFile(std::filesystem::path path, Validator validator = {});

  FileWriteResult Write(std::string_view text);
  // Reads the primary; when it is missing, unreadable or rejected, reads the backup.
  // Without an argument the validator given at construction is used.
  FileReadResult Read() const { return Read(validator_); }
  FileReadResult Read(const Validator& validator) const;
  // Reads only the backup (through the construction validator).
  FileReadResult ReadBackup() const;

  // Called when the caller found damage inside a primary that read back valid:
  // the next write never makes it the backup. When the caller kept a copy it is
  // replaced; otherwise it is moved aside first.
  void MarkPrimaryDamaged(bool copyKept);

  // Renames a damaged file to "<name>.corrupt-<n>" (lowest free n, never over an
  // existing copy), keeping its bytes. Returns the new path, or empty on failure.
  static std::filesystem::path SetAside(const std::filesystem::path& damaged, std::string& error);
  // Copies the bytes of a file to "<name>.corrupt-<n>", leaving it in place.
  static std::filesystem::path CopyAside(const std::filesystem::path& damaged, std::string& error);

  void SetCrashPoint(CrashPoint hook) { crashPoint_ = std::move(hook); }
  void SetValidator(Validator validator) { validator_ = std::move(validator); }

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path BackupPath() const;

 private:
  // What identifies one version of the primary on disk.
  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const Identity&) const = default;
  };

  bool Crashes(int step) const { return crashPoint_ && crashPoint_(step); }
  void RemoveLeftovers() const;
  bool PrimaryIsValid(std::string& why) const;
  bool MakeBackupLink(std::filesystem::path& linkPath, std::string& error) const;
  std::filesystem::path FreshName(const char* kind) const;

  std::filesystem::path path_;
  Validator validator_;
  CrashPoint crashPoint_;
  static std::optional<Identity> IdentityOf(const std::filesystem::path& path);

  mutable std::optional<Identity> trusted_;  // the primary as last read valid or written here
  std::optional<Identity> damaged_;          // the primary as marked damaged by the caller
  bool damagedCopyKept_ = false;
  mutable unsigned sequence_ = 0;
};

}  // namespace engine
