#pragma once
// Durable whole-file replacement. A reader that opens the file at any moment,
// including after the process was killed mid-save, finds a complete copy under
// the primary name or, failing that, under "<path>.bak".

#include <filesystem>
#include <functional>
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
    CreateTemp = 1,      // open "<path>.tmp", truncated
    WriteFirstHalf,      // a kill here leaves a torn temporary file
    WriteRest,
    SyncTemp,            // fsync and close the temporary file
    LinkBackupTemp,      // "<path>.bak.tmp" becomes a second name of the current primary
    ReplaceBackup,       // rename it over "<path>.bak"
    ReplacePrimary,      // rename the temporary file over the primary
    SyncDirectory,       // make the renames durable
    StepCount = SyncDirectory
  };

  // Text check supplied by the caller: false (with a reason) marks a copy as damaged.
  using Validator = std::function<bool(std::string_view text, std::string& error)>;
  // Test hook run before each step; returning true stops the write right there,
  // leaving the files exactly as a killed process would.
  using CrashPoint = std::function<bool(int step)>;

  explicit AtomicFile(std::filesystem::path path);

  FileWriteResult Write(std::string_view text);
  // Reads the primary; when it is missing, unreadable or rejected, reads the backup.
  FileReadResult Read(const Validator& validator = {}) const;

  // Renames a damaged file to "<name>.corrupt-<n>" (lowest free n), keeping its bytes.
  // Returns the new path, or an empty path when the rename failed.
  static std::filesystem::path SetAside(const std::filesystem::path& damaged, std::string& error);

  void SetCrashPoint(CrashPoint hook) { crashPoint_ = std::move(hook); }

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path TempPath() const;
  std::filesystem::path BackupPath() const;

 private:
  bool Crashes(int step) const { return crashPoint_ && crashPoint_(step); }
  bool MakeBackupLink(std::string& error);
  bool MoveBackupLinkIntoPlace(std::string& error);

  std::filesystem::path path_;
  CrashPoint crashPoint_;
};

}  // namespace engine
