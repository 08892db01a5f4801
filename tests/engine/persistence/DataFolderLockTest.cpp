/*
 * Takes one folder's lock twice in the same process, then asks for a lock on a folder that does
 * not exist, judging both by the returned Result and its error text.
 */
#include "engine/persistence/DataFolderLock.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

TEST(DataFolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  test::TempFolder folder;
  // Held in an optional so that reset() can destroy the lock in mid-test, which is what frees the
  // folder.
  std::optional<Result<DataFolderLock>> first(DataFolderLock::Acquire(folder.Path()));
  ASSERT_TRUE(first->Ok()) << first->Error();
  Result<DataFolderLock> second = DataFolderLock::Acquire(folder.Path());
  ASSERT_FALSE(second.Ok());
  EXPECT_NE(second.Error().find("already in use"), std::string::npos) << second.Error();
  EXPECT_NE(second.Error().find(folder.Path().string()), std::string::npos);
  first.reset();
  EXPECT_TRUE(DataFolderLock::Acquire(folder.Path()).Ok());
}

TEST(DataFolderLock, AMissingFolderIsAnErrorNamingIt) {
  test::TempFolder folder;
  Result<DataFolderLock> lock = DataFolderLock::Acquire(folder / "missing");
  ASSERT_FALSE(lock.Ok());
  EXPECT_NE(lock.Error().find("missing"), std::string::npos);
}

}  // namespace
}  // namespace engine
