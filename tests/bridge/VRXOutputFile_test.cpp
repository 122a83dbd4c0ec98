/*
 * Checks writing text in append and truncate mode on real files in a temporary folder. The tests
 * prepare and read files with the fixture's own stream helpers, so the tested function is judged
 * by what is on disk. Links and a folder are planted under the target name to show when a write is
 * refused and when it replaces the name.
 */
#include "bridge/VRXOutputFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A fresh folder per test, removed with what it holds.
class VRXOutputFileTest : public testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/vrx_output_file_XXXXXX";
    // mkdtemp fills in the X characters in place, so the pattern must be a writable array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }
  std::string path(char const* name) const { return folder_ + "/" + name; }
  static std::string read(std::string const& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void write(std::string const& file, char const* text) { std::ofstream(file) << text; }
  std::string folder_;
};

TEST_F(VRXOutputFileTest, TruncatesThenAppends) {
  using Mode = VRXOutputFile::Mode;
  // The file does not exist yet: appending creates it.
  EXPECT_TRUE(VRXOutputFile::write(path("log.txt"), "one", Mode::APPEND));
  EXPECT_TRUE(VRXOutputFile::write(path("log.txt"), " two", Mode::APPEND));
  EXPECT_EQ(read(path("log.txt")), "one two");
  EXPECT_TRUE(VRXOutputFile::write(path("log.txt"), "three", Mode::TRUNCATE));
  EXPECT_EQ(read(path("log.txt")), "three");
  struct stat info {};
  ASSERT_EQ(stat(path("log.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(VRXOutputFileTest, ALinkIsNeverWrittenThrough) {
  using Mode = VRXOutputFile::Mode;
  write(path("target.txt"), "kept");
  ASSERT_EQ(symlink(path("target.txt").c_str(), path("soft.txt").c_str()), 0);
  // A hard link is a regular file like any other, so looking for symbolic links alone would let
  // this one through.
  ASSERT_EQ(link(path("target.txt").c_str(), path("hard.txt").c_str()), 0);
  EXPECT_FALSE(VRXOutputFile::write(path("soft.txt"), "x", Mode::APPEND));
  EXPECT_FALSE(VRXOutputFile::write(path("hard.txt"), "x", Mode::APPEND));
  EXPECT_EQ(read(path("target.txt")), "kept");
  // Truncating removes the planted name and makes a file of its own there.
  EXPECT_TRUE(VRXOutputFile::write(path("soft.txt"), "new", Mode::TRUNCATE));
  EXPECT_TRUE(VRXOutputFile::write(path("hard.txt"), "new", Mode::TRUNCATE));
  EXPECT_EQ(read(path("target.txt")), "kept");
  EXPECT_EQ(read(path("soft.txt")), "new");
  struct stat info {};
  // lstat reports on the name itself; stat would follow a link and see a regular file either way.
  ASSERT_EQ(lstat(path("soft.txt").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
}

TEST_F(VRXOutputFileTest, AMissingFolderOrAFolderInTheWayFails) {
  using Mode = VRXOutputFile::Mode;
  ASSERT_EQ(mkdir(path("folder").c_str(), 0700), 0);
  for (Mode mode : {Mode::APPEND, Mode::TRUNCATE}) {
    EXPECT_FALSE(VRXOutputFile::write(path("missing/log.txt"), "x", mode));
    // An empty folder is not replaced either, although truncating does replace a link.
    EXPECT_FALSE(VRXOutputFile::write(path("folder"), "x", mode));
  }
}

}  // namespace
