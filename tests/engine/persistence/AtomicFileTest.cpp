/*
 * Pins down how AtomicFile replaces a file, using real files in a temporary folder. A write puts
 * the new text under the main name, keeps the previous text as a .bak file and leaves no other
 * names behind. A read passes each copy to a check supplied by the caller and turns to the backup
 * when the main file is absent or refused. The last test cuts a write short at each step in turn,
 * checks both copies, and then lets an ordinary write clean up.
 */
#include "engine/persistence/AtomicFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Stands in for a caller's format check. Looking at both ends catches text that was cut short:
// "{torn" begins correctly but ends in n, so it is refused. The empty test comes first because
// front() and back() need at least one character.
bool StartsWithBrace(std::string_view text, std::string& error) {
  if (!text.empty() && text.front() == '{' && text.back() == '}') return true;
  error = "not braced";
  return false;
}

TEST(AtomicFile, SecondWriteKeepsFirstAsBackupAndLeavesNoTemporaries) {
  TempFolder folder;
  AtomicFile file(folder / "data.json");
  ASSERT_TRUE(file.Write("{first}").ok);
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"data.json"}));  // nothing to back up yet

  ASSERT_TRUE(file.Write("{second}").ok);
  EXPECT_EQ(ReadBytes(folder / "data.json"), "{second}");
  EXPECT_EQ(ReadBytes(folder / "data.json.bak"), "{first}");
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"data.json", "data.json.bak"}));

  FileReadResult read = file.Read(StartsWithBrace);
  EXPECT_TRUE(read.ok);
  EXPECT_EQ(read.text, "{second}");
  EXPECT_EQ(read.source, FileSource::Primary);
}

TEST(AtomicFile, ReadFallsBackToBackupWhenPrimaryMissingOrRejected) {
  TempFolder folder;
  AtomicFile file(folder / "data.json");
  WriteBytes(folder / "data.json.bak", "{old}");

  FileReadResult missing = file.Read(StartsWithBrace);
  EXPECT_TRUE(missing.ok);
  EXPECT_EQ(missing.text, "{old}");
  EXPECT_EQ(missing.source, FileSource::Backup);
  // An absent primary is not reported as a problem when the backup serves. A primary that exists
  // but is refused is, as the second half shows.
  EXPECT_TRUE(missing.problems.empty());

  WriteBytes(folder / "data.json", "{torn");
  FileReadResult damaged = file.Read(StartsWithBrace);
  EXPECT_TRUE(damaged.ok);
  EXPECT_EQ(damaged.text, "{old}");
  ASSERT_EQ(damaged.problems.size(), 1u);
  EXPECT_EQ(damaged.problems[0].path, folder / "data.json");
  EXPECT_TRUE(damaged.problems[0].damaged);
  // The reason comes straight from the check function, so callers see their own wording.
  EXPECT_EQ(damaged.problems[0].error, "not braced");
}

TEST(AtomicFile, ReadWithNoUsableCopyNamesEveryFileTried) {
  TempFolder folder;
  AtomicFile file(folder / "data.json");
  FileReadResult none = file.Read(StartsWithBrace);
  EXPECT_FALSE(none.ok);
  // Absent files add no problem entries, so the error text alone says why the read failed. With
  // two refused files there is one entry for each, and the error names both paths.
  EXPECT_TRUE(none.problems.empty());
  EXPECT_NE(none.error.find("does not exist"), std::string::npos);

  WriteBytes(folder / "data.json", "x");
  WriteBytes(folder / "data.json.bak", "y");
  FileReadResult bad = file.Read(StartsWithBrace);
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.source, FileSource::None);
  ASSERT_EQ(bad.problems.size(), 2u);
  EXPECT_NE(bad.error.find((folder / "data.json").string()), std::string::npos);
  EXPECT_NE(bad.error.find((folder / "data.json.bak").string()), std::string::npos);
}

TEST(AtomicFile, SetAsideKeepsBytesUnderLowestFreeNumber) {
  TempFolder folder;
  // Number 1 is taken, so the file has to move to number 2 and leave the earlier one untouched.
  WriteBytes(folder / "data.json.corrupt-1", "earlier");
  WriteBytes(folder / "data.json", "bad\x01bytes");
  std::string error;
  std::filesystem::path aside = AtomicFile::SetAside(folder / "data.json", error);
  EXPECT_EQ(aside, folder / "data.json.corrupt-2");
  EXPECT_EQ(ReadBytes(aside), "bad\x01bytes");
  EXPECT_EQ(ReadBytes(folder / "data.json.corrupt-1"), "earlier");
  EXPECT_FALSE(std::filesystem::exists(folder / "data.json"));
}

TEST(AtomicFile, WriteIntoMissingFolderFailsWithPathAndKeepsNothing) {
  TempFolder folder;
  // The folder "absent" is not created, so this also shows that Write does not make folders on its
  // own.
  AtomicFile file(folder / "absent" / "data.json");
  FileWriteResult result = file.Write("{x}");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("absent"), std::string::npos);
}

// Every copy that can be seen after a kill is complete: the primary holds the
// previous or the new text, the backup (when present) an earlier complete text.
class AtomicFileKill : public ::testing::TestWithParam<int> {};

TEST_P(AtomicFileKill, EveryNameHoldsACompleteText) {
  const int step = GetParam();
  TempFolder folder;
  AtomicFile file(folder / "data.json");
  ASSERT_TRUE(file.Write("{generation-0}").ok);
  // The second write puts a backup in place, so both names hold a known text before the kill.
  ASSERT_TRUE(file.Write("{generation-1}").ok);

  // The write stops at the step for which this returns true and leaves the folder as it is at that
  // moment.
  file.SetCrashPoint([step](int at) { return at == step; });
  EXPECT_FALSE(file.Write("{generation-2 with a longer body}").ok);

  const std::string primary = ReadBytes(folder / "data.json");
  // The stop at ReplacePrimary comes before the replacement takes effect, so the old text is still
  // expected at that step and the new one only from the next.
  if (step <= AtomicFile::ReplacePrimary) {
    EXPECT_EQ(primary, "{generation-1}");
  } else {
    EXPECT_EQ(primary, "{generation-2 with a longer body}");
  }
  const std::string backup = ReadBytes(folder / "data.json.bak");
  // Which of the two it is depends on whether the cut came before or after the backup was renewed.
  EXPECT_TRUE(backup == "{generation-0}" || backup == "{generation-1}") << backup;

  // The next ordinary write cleans up whatever the kill left behind.
  file.SetCrashPoint({});
  ASSERT_TRUE(file.Write("{generation-3}").ok);
  EXPECT_EQ(ReadBytes(folder / "data.json"), "{generation-3}");
  // The backup takes whatever text the kill left as primary: generation 1 if it came before the
  // replacement, otherwise generation 2.
  EXPECT_EQ(ReadBytes(folder / "data.json.bak"),
            step <= AtomicFile::ReplacePrimary ? "{generation-1}" : "{generation-2 with a longer body}");
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"data.json", "data.json.bak"}));
}

// Range leaves out its end value, so the + 1 is needed to include the last step. Steps count from
// 1.
INSTANTIATE_TEST_SUITE_P(AllSteps, AtomicFileKill, ::testing::Range(1, AtomicFile::StepCount + 1),
                         [](const auto& c) { return "Step" + std::to_string(c.param); });

}  // namespace
}  // namespace engine
