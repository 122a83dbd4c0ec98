/*
 * Checks the conversions between single characters and the integer codes for orientation,
 * alignment and measure mode. Orientation and alignment share the codes for minus, zero and plus;
 * unknown characters read as 0, which is written as an empty string.
 */
#include "model/QNTOrientation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QNTOrientation, SignCharactersReadAndWriteTheSameCodes) {
  struct Case {
    char character;
    int code;
    char const* written;
  };
  const Case cases[] = {
      {'-', 3, "-"}, {'0', 1, "0"}, {'+', 2, "+"}, {'x', 0, ""}, {'!', 0, ""}, {'*', 0, ""}, {' ', 0, ""},
  };
  for (Case const& c : cases) {
    EXPECT_EQ(c.code, charToOrient(c.character)) << c.character;
    EXPECT_EQ(c.code, charToAlign(c.character)) << c.character;
    EXPECT_EQ(std::string(c.written), orientToString(charToOrient(c.character))) << c.character;
    EXPECT_EQ(std::string(c.written), alignToString(charToAlign(c.character))) << c.character;
  }
}

// Codes 4 and 5 can be written but not read: reading their characters gives 0, so a round trip
// through text loses them.
TEST(QNTOrientation, WriteOnlyCodesHaveCharactersThatNeverReadBack) {
  EXPECT_EQ(std::string("!"), orientToString(4));
  EXPECT_EQ(std::string("*"), orientToString(5));
  EXPECT_NE(4, charToOrient('!'));
  EXPECT_NE(5, charToOrient('*'));
  EXPECT_EQ(std::string(""), orientToString(6));
  EXPECT_EQ(std::string(""), alignToString(-1));
}

TEST(QNTOrientation, MeasureModesReadEitherCaseAndWriteUpperCaseOrBlank) {
  struct Case {
    char character;
    int code;
  };
  const Case reads[] = {{'S', 1}, {'s', 1}, {'C', 2}, {'c', 2}, {'H', 4}, {'h', 4}, {'x', 0}, {'3', 0}};
  for (Case const& c : reads) EXPECT_EQ(c.code, charToDMode(c.character)) << c.character;

  struct Written {
    int code;
    char const* text;
  };
  // Code 3 has no letter and comes out blank like 0, so text cannot tell the two apart.
  const Written writes[] = {{0, " "}, {1, "S"}, {2, "C"}, {3, " "}, {4, "H"}, {5, " "}};
  for (Written const& w : writes) EXPECT_EQ(std::string(w.text), distanceModeToString(w.code)) << w.code;
}

}  // namespace
