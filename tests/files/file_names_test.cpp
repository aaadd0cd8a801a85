// The names of a save's new files and of outside versions: within the
// folder's limit for every length of the file's name, told apart for names
// that begin alike, and found again by the clean-up.
#include "files/file_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvesto {
namespace {

TEST(FileNamesTest, EveryNameFitsTheLimitAndNamesThatBeginAlikeStayApart) {
  constexpr std::size_t limit = 255;
  for (const std::size_t length : {1, 100, 101, 124, 200, 223, 224, 240, 255}) {
    const std::string name(length, 'n');
    const std::string alike = name.substr(0, length - 1) + "m";
    const std::string prefix = new_file_prefix(name, limit);
    const std::string new_file = whole_file_name(new_file_name(prefix, 4194304, 999999999),
                                                 {bytes_hash("f 1\n"), bytes_hash("")});
    EXPECT_LE(new_file.size(), limit) << length;
    EXPECT_TRUE(is_new_file_name(new_file, prefix)) << length;
    EXPECT_FALSE(is_new_file_name(new_file, new_file_prefix(alike, limit))) << length;
    EXPECT_FALSE(is_new_file_name(new_file_name(new_file_prefix(alike, limit), 1, 0), prefix))
        << length;
    const std::string outside = outside_version_name(name, limit, 999999999);
    EXPECT_LE(outside.size(), limit) << length;
    EXPECT_NE(outside, outside_version_name(alike, limit, 999999999)) << length;
  }
  EXPECT_EQ(whole_file_name(new_file_name(new_file_prefix("t.tbl", limit), 12, 3), {0xab, 0x1234}),
            ".t.tbl.tarvesto-12-3-00000000000000ab-0000000000001234");
  EXPECT_EQ(outside_version_name("t.tbl", limit, 2), "t.tbl.outside-2");
}

TEST(FileNamesTest, OnlyTheFileNamesOwnNewFilesAreItsNewFilesAndTheirHashesReadBack) {
  const std::string prefix = new_file_prefix("t.tbl", 255);
  const std::string hashes = "-0123456789abcdef-fedcba9876543210";
  for (const std::string& other : std::vector<std::string>{
           ".t.tbl.tarvesto-12", ".t.tbl.tarvesto-12-", ".t.tbl.tarvesto--3",
           ".t.tbl.tarvesto-1x-3", ".t.tbl.tarvesto-1-3.bak", "t.tbl", ".t.tblx.tarvesto-1-3",
           ".t.tbl.tarvesto-1-3-0123456789abcdef", ".t.tbl.tarvesto-1-3" + hashes + "-0",
           ".t.tbl.tarvesto-1-3-0123456789abcdeg-fedcba9876543210",
           ".t.tbl.tarvesto-1-3-123456789abcdef-fedcba9876543210"}) {
    EXPECT_FALSE(is_new_file_name(other, prefix)) << other;
  }
  EXPECT_TRUE(is_new_file_name(".t.tbl.tarvesto-1-3", prefix));
  EXPECT_FALSE(new_file_hashes(".t.tbl.tarvesto-1-3", prefix).has_value());
  const std::optional<NewFileHashes> read = new_file_hashes(".t.tbl.tarvesto-1-3" + hashes, prefix);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->new_bytes, 0x0123456789abcdefULL);
  EXPECT_EQ(read->old_bytes, 0xfedcba9876543210ULL);
}

}  // namespace
}  // namespace tarvesto
