/*
 * Pins down how nbstream writes numbers and who owns the stream behind it. A wrapped stream gets
 * plain numbers and outlives the wrapper, an opened file gets the notebook form and is closed by
 * the wrapper, and a default one discards its output. Results are read back from a string stream
 * or, through contents, from a file in the working directory that the test removes at its end.
 */
#include "equations/nbstream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Reads through a second handle, so it sees only what the writer has already flushed or closed.
std::string contents(char const* name) {
  std::ifstream in(name);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

}  // namespace

TEST(nbstream, WrapsACallersStreamWithPlainNumbers) {
  std::ostringstream out;
  {
    nbstream plain(out);
    EXPECT_TRUE(plain.IsExternal());
    EXPECT_TRUE(plain.IsPlainNumbers());
    EXPECT_EQ(&out, plain.GetStream());
    char mutableText[] = "m";
    // Takes one value of each kind, a const and a mutable char array among them, and a
    // manipulator; in plain form 2.5 stays 2.5.
    plain << 2.5 << " " << 3u << " " << -4 << " " << "text" << mutableText << std::endl;
    plain.precision(20);
    plain.close();  // an external stream stays
    plain << 0.1;
  }
  // 0.1 shows 20 significant digits, the nearest double to it, and its presence proves that close
  // left the wrapped stream attached.
  EXPECT_EQ("2.5 3 -4 textm\n0.10000000000000000555", out.str());
  EXPECT_EQ(20, out.precision());  // the precision stays on the stream
  out << "still usable";           // the wrapper did not delete it
}

TEST(nbstream, WrapsStandardOutputWithPlainNumbers) {
  nbstream console(std::cout);
  EXPECT_TRUE(console.IsPlainNumbers());
  EXPECT_EQ(&std::cout, console.GetStream());
}

TEST(nbstream, DefaultStreamWritesNothing) {
  nbstream none;
  EXPECT_EQ(nullptr, none.GetStream());
  EXPECT_FALSE(none.IsExternal());
  EXPECT_FALSE(none.IsPlainNumbers());
  // With no stream behind it, each insertion, precision and close must be harmless.
  none << 1.0 << 2u << 3 << "x" << std::endl;
  none.precision(4);
  none.close();
  EXPECT_EQ(nullptr, none.GetStream());
}

TEST(nbstream, OpenedFileWritesNotebookNumbers) {
  char const* name = "nbstream_test_notebook.nb";
  {
    nbstream notebook;
    notebook.open(name);
    notebook.precision(20);
    // Doubles are wrapped in a Read expression, at the precision set before, while the int 3 is
    // written bare.
    notebook << "a = " << 0.1 << ", b = " << 3 << ", c = " << -2.0 << std::endl;
  }  // the owned file is closed with the stream
  EXPECT_EQ(
      "a = Read[StringToStream[\"0.10000000000000000555\"],Number], b = 3, c = Read[StringToStream[\"-2\"],Number]\n",
      contents(name));
  std::remove(name);
}

TEST(nbstream, OpenReplacesAndCloseReleasesTheFile) {
  char const* first = "nbstream_test_first.nb";
  char const* second = "nbstream_test_second.nb";
  nbstream notebook;
  notebook.open(first);
  notebook << "one";
  notebook.open(second);  // closes the first file
  // The first file is complete here although notebook is still alive, because open released it.
  EXPECT_EQ("one", contents(first));
  notebook << "two";
  notebook.close();
  EXPECT_EQ(nullptr, notebook.GetStream());
  EXPECT_EQ("two", contents(second));
  // After close there is no stream, so this goes nowhere and the second file keeps just its "two".
  notebook << "lost";
  std::remove(first);
  std::remove(second);
}

TEST(nbstream, OpenOnAWrappedStreamTakesOwnershipOfTheFileOnly) {
  std::ostringstream out;
  char const* name = "nbstream_test_owned.nb";
  nbstream stream(out);
  stream.open(name);
  EXPECT_FALSE(stream.IsExternal());
  EXPECT_TRUE(stream.IsPlainNumbers());  // open does not change the number form
  stream << 1.5;
  stream.close();
  EXPECT_EQ("1.5", contents(name));
  EXPECT_EQ("", out.str());
  std::remove(name);
}

TEST(nbstream, FileThatCannotBeOpenedLosesOutputSilently) {
  nbstream notebook;
  notebook.open("no_such_folder_for_nbstream/file.nb");
  notebook << "lost" << 1.0 << std::endl;
  // The stream object exists even though opening failed; its fail state is the one sign of the
  // lost output.
  ASSERT_NE(nullptr, notebook.GetStream());
  EXPECT_TRUE(notebook.GetStream()->fail());
}
