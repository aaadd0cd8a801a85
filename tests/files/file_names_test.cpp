// The names of a save's new files and of outside versions: within the
// folder's limit for every length of the file's name, told apart for names
// that begin alike, and found again by the clean-up.
#include "files/file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvesto {
namespace {

TEST(FileNamesTest, EveryNameFitsTheLimitAndNamesThatBeginAlikeStayApart) {
  constexpr std::size_t limit = 255;
  for (const std::size_t length : {1, 100, 101, 124, 200, 223, 224, 240, 255}) {
    const std::string name(length, 'n');
    const std::string alike = name.substr(0, length - 1) + "m";
    const std::string prefix = new_file_prefix(name, limit);
    const std::string new_file = new_file_name(prefix, 4194304, 999999999);
    EXPECT_LE(new_file.size(), limit) << length;
    EXPECT_TRUE(is_new_file_name(new_file, prefix)) << length;
    EXPECT_FALSE(is_new_file_name(new_file, new_file_prefix(alike, limit))) << length;
    EXPECT_FALSE(is_new_file_name(new_file_name(new_file_prefix(alike, limit), 1, 0), prefix))
        << length;
    const std::string outside = outside_version_name(name, limit, 999999999);
    EXPECT_LE(outside.size(), limit) << length;
    EXPECT_NE(outside, outside_version_name(alike, limit, 999999999)) << length;
  }
  EXPECT_EQ(new_file_name(new_file_prefix("t.tbl", limit), 12, 3), ".t.tbl.tarvesto-12-3");
  EXPECT_EQ(outside_version_name("t.tbl", limit, 2), "t.tbl.outside-2");
}

TEST(FileNamesTest, OnlyTheFileNamesOwnNewFilesAreItsNewFiles) {
  const std::string prefix = new_file_prefix("t.tbl", 255);
  for (const char* other : {".t.tbl.tarvesto-12", ".t.tbl.tarvesto-12-", ".t.tbl.tarvesto--3",
                            ".t.tbl.tarvesto-1x-3", ".t.tbl.tarvesto-1-3.bak", "t.tbl",
                            ".t.tblx.tarvesto-1-3"}) {
    EXPECT_FALSE(is_new_file_name(other, prefix)) << other;
  }
}

}  // namespace
}  // namespace tarvesto
