/*
 * Runs the text field readers over short strings and checks three things: the field returned, the
 * text left in the stream and the stream's flags. The readers share one contract: a field that is
 * missing or refused gives an empty name or the value 0, and the stream stays usable for the next
 * reader. Most tests are tables whose last column is the unread remainder. The final test chains
 * the readers over one line, as a parser would.
 */
#include "context/QNT3DTextFieldReaders.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <locale>
#include <sstream>
#include <string>

#include "support/TestLocale.h"

namespace {

// Reading to the end sets the stream's fail flag, so the tests check the flags before they call
// this.
std::string rest(std::istream& in) {
  std::string left;
  int c;
  while ((c = in.get()) != std::istream::traits_type::eof())
    left += static_cast<char>(c);
  return left;
}

// A locale whose numbers use a decimal comma, as some callers' streams may carry.
struct CommaPoint : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

}  // namespace

TEST(QNT3DTextFieldReaders, ExtractNameTakesLettersDigitsAndUnderscores) {
  struct Case {
    char const* text;
    char const* name;
    char const* left;
  };
  // What stands before the first letter is dropped, digits and underscores included, while later
  // ones belong to the name: "  12abc_3+x" gives "abc_3" and stops at the plus sign.
  Case const cases[] = {
      {"  12abc_3+x", "abc_3", "+x"},
      {"x", "x", ""},
      {"123", "", ""},
      {"", "", ""},
      {"  ", "", ""},
      {"(p1, p2)", "p1", ", p2)"},
      {"9_a", "a", ""},
      {"\xe9t\xe9", "t", "\xe9"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    EXPECT_STREQ(c.name, extractName(in).c_str());
    EXPECT_FALSE(in.fail());  // the end of the text leaves the stream usable
    EXPECT_EQ(c.left, rest(in));
  }
}

TEST(QNT3DTextFieldReaders, ExtractNameRefusesAnOverlongName) {
  // A name of exactly the greatest length is still accepted; the limit is inclusive.
  std::string const longest(QNT3D_MAX_NAME_LENGTH, 'a');
  std::istringstream exact(longest + " next");
  EXPECT_EQ(longest, std::string(extractName(exact).c_str()));
  EXPECT_STREQ("next", extractName(exact).c_str());

  // Three characters over the limit: one in front and two behind.
  std::istringstream overlong("b" + longest + "_9 next");
  EXPECT_TRUE(extractName(overlong).isEmpty());
  // The whole overlong name is consumed: its tail is not the next name.
  EXPECT_STREQ("next", extractName(overlong).c_str());

  std::istringstream huge(std::string(100000, 'z'));
  EXPECT_TRUE(extractName(huge).isEmpty());
  EXPECT_TRUE(huge.eof());
}

TEST(QNT3DTextFieldReaders, ExtractDoubleReadsOrRefusesAndGoesOn) {
  struct Case {
    char const* text;
    bool read;
    double value;
    char const* left;
  };
  // A number out of range is consumed before it is refused, so "1e999 x" leaves " x", whereas
  // "abc" is left whole because no number starts there. The largest finite double must still be
  // read.
  Case const cases[] = {
      {"1.5e3)", true, 1500.0, ")"}, {")", false, 0.0, ")"},     {"  -0.25, 4", true, -0.25, ", 4"},
      {"7", true, 7.0, ""},          {"", false, 0.0, ""},       {"abc", false, 0.0, "abc"},
      {"1e999 x", false, 0.0, " x"}, {"-1e999", false, 0.0, ""}, {"1.7976931348623157e308", true, DBL_MAX, ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    // A value no case expects, so a refusal that left the argument untouched would show.
    double value = 42.0;
    EXPECT_EQ(c.read, extractDouble(in, value));
    EXPECT_EQ(c.value, value);
    EXPECT_FALSE(in.fail());
    EXPECT_FALSE(in.bad());
    EXPECT_EQ(c.left, rest(in));
  }
}

TEST(QNT3DTextFieldReaders, ExtractDoubleKeepsTheEndOfStreamFlag) {
  std::istringstream in("3");
  double value = 0.0;
  EXPECT_TRUE(extractDouble(in, value));
  EXPECT_TRUE(in.eof());
  // Already at the end, the reader refuses without setting the fail flag and leaves the end flag
  // as it was.
  EXPECT_FALSE(extractDouble(in, value));
  EXPECT_TRUE(in.eof());
  EXPECT_FALSE(in.fail());
}

TEST(QNT3DTextFieldReaders, ExtractDoubleIgnoresTheStreamsLocale) {
  std::istringstream in("2.5 1,5");
  // The locale takes ownership of the facet and deletes it with its last reference.
  std::locale const comma(std::locale::classic(), new CommaPoint);
  in.imbue(comma);
  double value = 0.0;
  EXPECT_TRUE(extractDouble(in, value));
  EXPECT_EQ(2.5, value);
  EXPECT_TRUE(extractDouble(in, value));
  EXPECT_EQ(1.0, value);  // the comma is a delimiter, not a decimal point
  EXPECT_EQ(",5", rest(in));
  EXPECT_TRUE(std::has_facet<CommaPoint>(in.getloc()));  // the caller's locale is back
}

TEST(QNT3DTextFieldReaders, NamesAndWhiteSpaceDoNotDependOnTheProcessLocale) {
  // An 8-bit locale, in which bytes above 127 are letters or spaces.
  TestLocale const locale(LC_CTYPE, "de_DE.ISO-8859-1", "de_DE", "ISO-8859-1");
  if (!locale.isSet()) GTEST_SKIP() << "no 8-bit locale, and no localedef sources to make one";
  struct Case {
    bool name;  // extractName, else skipWhite
    char const* text;
    char const* read;
    char const* left;
  };
  // In ISO-8859-1 the bytes E9, C9 and C3 are letters and A0 is a no-break space. A reader that
  // asked the process locale would take them into the name or skip them; here they must end the
  // name or stay unread.
  Case const cases[] = {
      {true, "\xe9t\xe9", "t", "\xe9"},
      {true, "caf\xc3\xa9 x", "caf", "\xc3\xa9 x"},
      {true, "\xc9t\xe9_1", "t", "\xe9_1"},
      {false, "\xa0x", "", "\xa0x"},
      {false, " \x85x", "", "\x85x"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    if (c.name)
      EXPECT_STREQ(c.read, extractName(in).c_str());
    else
      skipWhite(in);
    EXPECT_EQ(c.left, rest(in));
  }
}

TEST(QNT3DTextFieldReaders, SkipToDropsThroughTheCharacter) {
  struct Case {
    char const* text;
    char c;
    char const* left;
  };
  // The character itself is consumed too. If it never comes, the whole text is dropped and the
  // stream still does not fail.
  Case const cases[] = {
      {"a b = 3", '=', " 3"}, {"(x)", '(', "x)"},      {"no bracket", ']', ""},
      {"", '}', ""},          {"a\xe9 b", '\xe9', ""},  // above 127: never found, everything is dropped
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    skipTo(in, c.c);
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(c.left, rest(in));
  }
}

TEST(QNT3DTextFieldReaders, SkipWhiteAndDelimiter) {
  struct Case {
    void (*skip)(std::istream&);
    char const* text;
    char const* left;
  };
  // At most one comma or semicolon is taken, with the white space around it: " ;, x" leaves ", x",
  // so an empty field between two delimiters is not swallowed.
  Case const cases[] = {
      {skipDelimiter, " ;, x", ", x"}, {skipDelimiter, "  x", "x"}, {skipDelimiter, ",\t\n 5", "5"},
      {skipDelimiter, "", ""},         {skipDelimiter, " ; ", ""},  {skipWhite, " \t\r\n x ", "x "},
      {skipWhite, "   ", ""},          {skipWhite, ";", ";"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    c.skip(in);
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(c.left, rest(in));
  }
}

TEST(QNT3DTextFieldReaders, ReadAConstraintLikeLine) {
  std::istringstream in("PointPointDistance(c12; 2.5e-1 , p_3)");
  EXPECT_STREQ("PointPointDistance", extractName(in).c_str());
  // The name stopped in front of the bracket, which has to be consumed before the first argument
  // is read.
  skipTo(in, '(');
  EXPECT_STREQ("c12", extractName(in).c_str());
  skipDelimiter(in);
  double value = 0.0;
  EXPECT_TRUE(extractDouble(in, value));
  EXPECT_EQ(0.25, value);
  // Takes the space, the comma and the next space in one call, leaving the stream at "p_3".
  skipDelimiter(in);
  EXPECT_STREQ("p_3", extractName(in).c_str());
  skipTo(in, ')');
  // With the line used up, both readers still return at once with their empty results.
  EXPECT_TRUE(extractName(in).isEmpty());
  EXPECT_FALSE(extractDouble(in, value));
}
