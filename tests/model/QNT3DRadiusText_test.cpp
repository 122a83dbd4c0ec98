#include "model/QNT3DRadiusText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(RadiusText, TheRadiusStandsInParentheses) {
  struct Case {
    char const* text;
    bool read;
    double radius;
    char const* rest;  // what a caller reads next
  };
  const Case cases[] = {
      {"( 2.5 )", true, 2.5, ""},
      {"(4)tail", true, 4.0, "tail"},
      {" x (\t-1e-3 ) tail", true, -1e-3, "tail"},  // anything before "(" is dropped
      {"( 1.5e3", true, 1500.0, ""},                // a missing ")" ends the text
      {"(abc)", false, 0.0, "abc)"},
      {"()", false, 0.0, ")"},
      {"", false, 0.0, ""},
      {"2.5", false, 0.0, ""},  // no "(": the whole text is dropped looking for it
  };
  for (Case const& c : cases) {
    std::istringstream in(c.text);
    double radius = 7.0;
    EXPECT_EQ(QNT3DReadRadiusText(in, radius), c.read) << c.text;
    EXPECT_EQ(radius, c.radius) << c.text;
    in.clear();
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, c.rest) << c.text;
  }
}

}  // namespace
