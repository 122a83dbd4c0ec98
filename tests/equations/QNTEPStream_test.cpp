/*
 * Writes text and doubles through a stream wrapper and compares the exact characters that come
 * out. The wrapper is built around a caller's string stream, on a named file, on standard output,
 * or with no target. GetStream() gives a holder whose stream member points at the real target, or
 * null when there is none.
 */
#include "equations/QNTEPStream.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "support/TestLocale.h"

TEST(QNTEPStream, WritesTextAndSeventeenDigitNumbers) {
  std::ostringstream out;
  QNTEPStream stream(out);
  // The assertion ends the test on null, before the next line dereferences the holder.
  ASSERT_NE(nullptr, stream.GetStream());
  EXPECT_EQ(&out, stream.GetStream()->stream);
  struct Case {
    double value;
    char const* expected;
  };
  // Seventeen significant digits let a double be read back exactly, so 0.1 shows its rounding in
  // the last digit, while 1.0 stays "1" because trailing zeros are dropped.
  Case const cases[] = {{0.1, "0.10000000000000001"}, {1.0, "1"}, {-2.5e-300, "-2.5e-300"}, {1.0 / 3.0, "0.33333333333333331"}, {1e21, "1e+21"}};
  for (Case const& c : cases) {
    out.str("");
    stream.writeDouble(c.value);
    EXPECT_EQ(c.expected, out.str());
  }
  out.str("");
  stream.writeString("line ");
  // A null string adds nothing, so the pieces around it join up.
  stream.writeString(nullptr);
  stream.writeString("end\n");
  EXPECT_EQ("line end\n", out.str());
}

// The text is read back with a decimal point, whatever the process's numeric locale.
TEST(QNTEPStream, WritesADecimalPointWhateverTheProcessLocale) {
  TestLocale const comma(LC_NUMERIC, "de_DE.UTF-8", "de_DE", "UTF-8");
  // Without a decimal comma in force the comparisons would prove nothing, hence a skip and not a
  // pass.
  if (!comma.isSet()) GTEST_SKIP() << "no locale with a decimal comma, and no localedef sources to make one";
  struct Case {
    double value;
    char const* expected;
  };
  // Besides the decimal point, these cover the sign of negative zero, the largest finite double,
  // the smallest subnormal and a NaN.
  Case const cases[] = {{2.5, "2.5"},
                        {-0.0, "-0"},
                        {1.7976931348623157e308, "1.7976931348623157e+308"},
                        {4.9406564584124654e-324, "4.9406564584124654e-324"},
                        {0.1, "0.10000000000000001"},
                        {std::nan(""), "nan"}};
  std::ostringstream out;
  QNTEPStream stream(out);
  for (Case const& c : cases) {
    out.str("");
    stream.writeDouble(c.value);
    EXPECT_EQ(c.expected, out.str());
  }
}

TEST(QNTEPStream, WithoutHolderNothingIsWritten) {
  QNTEPStream none;
  EXPECT_EQ(nullptr, none.GetStream());
  none.writeString("nothing");
  none.writeDouble(1.0);
  // The kind decides here: even with a name given, there is no holder.
  QNTEPStream noKind("ignored", QNTEPStream::QNTEP_STREAM_NONE);
  EXPECT_EQ(nullptr, noKind.GetStream());
}

TEST(QNTEPStream, NamedFileAndStandardOutput) {
  char const* name = "qntepstream_test.txt";
  {
    // The stream's life ends with this block, before the file is read, so that no text is still
    // waiting in a buffer.
    QNTEPStream file(name, QNTEPStream::QNTEP_STREAM_FILE);
    ASSERT_NE(nullptr, file.GetStream());
    file.writeString("d = ");
    file.writeDouble(0.1);
  }
  std::ifstream in(name);
  std::stringstream all;
  all << in.rdbuf();
  EXPECT_EQ("d = 0.10000000000000001", all.str());
  std::remove(name);
  QNTEPStream console(nullptr, QNTEPStream::QNTEP_STREAM_STDOUT);
  ASSERT_NE(nullptr, console.GetStream());
  EXPECT_EQ(&std::cout, console.GetStream()->stream);
}
