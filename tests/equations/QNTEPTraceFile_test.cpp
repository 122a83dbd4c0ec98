/*
 * Checks that a trace file is opened only if it is new or an ordinary file with a single name, so
 * that tracing can't overwrite a file elsewhere through a link. A fixture makes a temporary folder
 * with a victim file, the tests plant links and special files beside it, and the victim must keep
 * its text. Its open helper catches what goes to standard error, since a refusal has to explain
 * itself there. The notebook stream is put to the same test, as it opens its files by name too.
 */
#include "equations/QNTEPTraceFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "equations/nbstream.h"

namespace {

// A file that can't be opened gives an empty string, the same as an empty file, so existence has
// to be tested with exists.
std::string contents(std::string const& name) {
  std::ifstream in(name);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next statement runs.
void write(std::string const& name, char const* text) { std::ofstream(name) << text; }

bool isLink(std::string const& name) {
  struct stat info;
  // lstat looks at the link itself; stat would follow it and report on the target.
  return lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool exists(std::string const& name) {
  struct stat info;
  // With lstat a dangling link counts as existing, although its target does not.
  return lstat(name.c_str(), &info) == 0;
}

// A folder of its own holding a file that a planted link could lead a trace to.
class TraceFolder : public ::testing::Test {
protected:
  TraceFolder() {
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/qntep_trace_XXXXXX";
    char* made = mkdtemp(pattern);
    folder = made != nullptr ? made : "";
    victim = path("victim.txt");
    write(victim, "keep me\n");
  }
  ~TraceFolder() override {
    std::string command = "rm -rf '" + folder + "'";
    // An empty name means that no folder was made, and then nothing is removed.
    if (!folder.empty()) {
      EXPECT_EQ(0, std::system(command.c_str()));
    }
  }
  std::string path(char const* name) const { return folder + "/" + name; }

  // Opens name as a trace file; what was said on standard error goes to said.
  bool open(std::ofstream& file, std::string const& name) {
    ::testing::internal::CaptureStderr();
    bool opened = QNTEPTraceFile::Open(file, name.c_str());
    // Ends the capture begun above. Each call replaces said, so it must be examined before the
    // next opening.
    said = ::testing::internal::GetCapturedStderr();
    return opened;
  }

  std::string folder;
  std::string victim;
  std::string said;
};

}  // namespace

TEST_F(TraceFolder, NewOrOwnRegularFileIsOpenedAndTruncated) {
  std::ofstream file;
  ASSERT_TRUE(open(file, path("new.txt")));
  file << "fresh" << std::endl;
  file.close();
  EXPECT_EQ("fresh\n", contents(path("new.txt")));
  EXPECT_EQ("", said);

  // The same stream object is used again, which works because it was closed first.
  ASSERT_TRUE(open(file, path("new.txt")));  // truncated on every opening
  file << "again" << std::endl;
  file.close();
  EXPECT_EQ("again\n", contents(path("new.txt")));
  EXPECT_EQ("", said);
}

TEST_F(TraceFolder, LinksAndOtherFilesAreNeverOpened) {
  ASSERT_EQ(0, symlink(victim.c_str(), path("link").c_str()));
  ASSERT_EQ(0, symlink(path("missing").c_str(), path("dangling").c_str()));
  // A hard link is a regular file to lstat; it gives itself away only by the link count, which is
  // now 2 for the victim.
  ASSERT_EQ(0, link(victim.c_str(), path("hard").c_str()));
  ASSERT_EQ(0, mkdir(path("folder").c_str(), 0700));
  // Opening a pipe for writing normally waits for a reader. There is none here, so Open has to
  // refuse without waiting or the test would hang.
  ASSERT_EQ(0, mkfifo(path("pipe").c_str(), 0600));
  struct Case {
    char const* name;
    char const* reason;
  };
  Case const cases[] = {{"link", "symbolic link"},
                        {"dangling", "symbolic link"},
                        {"hard", "further hard links"},
                        {"folder", ""},
                        {"pipe", ""}};
  for (Case const& c : cases) {
    std::ofstream file;
    EXPECT_FALSE(open(file, path(c.name))) << c.name;
    EXPECT_FALSE(file.is_open()) << c.name;
    // The stream is left in the failed state, so code that writes without checking loses its
    // output quietly, as the next line does.
    EXPECT_TRUE(file.fail()) << c.name;
    file << "overwritten" << std::endl;  // lost
    // One line, naming the file and saying why.
    std::string opening = "QNTEP: trace file \"" + path(c.name) + "\" is not written: ";
    EXPECT_EQ(opening, said.substr(0, opening.size())) << c.name;
    EXPECT_NE(std::string::npos, said.find(c.reason)) << c.name << ": " << said;
    // One newline means one message for each refused file.
    EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << c.name;
  }
  // Read after all the cases, because both the symbolic and the hard link lead to this file.
  EXPECT_EQ("keep me\n", contents(victim));
  EXPECT_TRUE(isLink(path("link")));
  EXPECT_FALSE(exists(path("missing")));  // a dangling link creates nothing either
}

TEST_F(TraceFolder, NotebookStreamOnALinkWritesNothing) {
  ASSERT_EQ(0, symlink(victim.c_str(), path("notebook.nb").c_str()));
  nbstream notebook;
  ::testing::internal::CaptureStderr();
  notebook.open(path("notebook.nb").c_str());
  said = ::testing::internal::GetCapturedStderr();
  // The stream pointer stays usable after a refused opening, so the writes below need no null
  // check.
  ASSERT_NE(nullptr, notebook.GetStream());
  EXPECT_TRUE(notebook.GetStream()->fail());
  notebook << 1.5 << "overwritten" << std::endl;
  EXPECT_EQ("keep me\n", contents(victim));
  EXPECT_NE(std::string::npos, said.find("notebook.nb"));

  // Opening a permitted file must also clear the failed state left by the refused one, or this
  // text would be lost.
  notebook.open(path("plain.nb").c_str());  // the next file is written again
  notebook << "text" << std::endl;
  notebook.close();
  EXPECT_EQ("text\n", contents(path("plain.nb")));
}
