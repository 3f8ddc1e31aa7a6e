/*
 * Checks the lock on a data folder and the default place of that folder against the real file
 * system and environment. Each lock test works in a temporary folder of its own, and a
 * DataFolderLock holds its folder for as long as the object lives, so the scopes decide when a
 * folder is taken or free.
 */
#include "app/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tools/temporary_folder.h"

namespace zt {
namespace {

TEST(DataFolderLock, RefusesASecondHolderWithAHintAtData) {
  TemporaryFolder folder;
  const std::string data = folder.Path() + "/nested/zentaro";
  {
    DataFolderLock first(data);
    EXPECT_TRUE(std::filesystem::is_directory(data));
    try {
      DataFolderLock second(data);
      FAIL() << "a second holder was let in";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("--data"), std::string::npos) << error.what();
    }
    // Another folder is free.
    EXPECT_NO_THROW(DataFolderLock(folder.Path() + "/other"));
  }
  // The block's end destroyed `first`, which frees the folder for a new holder.
  EXPECT_NO_THROW(DataFolderLock again(data));
}

TEST(DataFolderLock, KeepsTheFolderPrivate) {
  TemporaryFolder folder;
  const std::string data = folder.Path() + "/zentaro";
  DataFolderLock lock(data);
  struct stat status = {};
  ASSERT_EQ(stat(data.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST(DataFolderLock, ExplainsAFolderThatCannotBeMade) {
  TemporaryFolder folder;
  const std::string file = folder.Path() + "/file";
  // A regular file stands where a parent folder is needed, which stops even root, whom permissions
  // would not.
  std::ofstream(file) << "x";
  EXPECT_THROW(DataFolderLock(file + "/zentaro"), std::runtime_error);
}

TEST(DefaultDataFolder, FollowsXdgDataHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied, because the setenv below may invalidate the pointer that getenv gave.
  const std::string before = saved ? saved : "";
  setenv("XDG_DATA_HOME", "/somewhere", 1);
  EXPECT_EQ(DefaultDataFolder(), "/somewhere/zentaro");
  unsetenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  EXPECT_EQ(DefaultDataFolder(), std::string(home && *home ? home : ".") + "/.local/share/zentaro");
  if (saved) setenv("XDG_DATA_HOME", before.c_str(), 1);
}

}  // namespace
}  // namespace zt
