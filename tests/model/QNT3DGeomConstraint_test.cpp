/*
 * Checks the text form of constraints, their comparison and the wrapping of angles. Writing
 * produces the type, the name, the arguments with bracketed codes, an optional axis, the value and
 * the alignment. Reading starts only at the opening parenthesis, fills the numeric state of the
 * constraint and returns the names, leaving it to the caller to find the objects. The two
 * directions are tested apart and then together, so a change to one has to be matched in the
 * other. Measure modes are written only with extended replay; without it a warning goes to
 * standard error.
 */
#include "model/QNT3DGeomConstraint.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "ConstraintTestTypes.h"
#include "equations/QNTEPStream.h"
#include "foundation/QNTMath.h"

namespace {

// A constraint over two named test objects, and an axis object for the forms that have one.
class ConstraintText : public ::testing::Test {
protected:
  ConstraintText()
      : p(options, QNT3DGeomObject::OBJ_EXT_POINT, "p"),
        q(options, QNT3DGeomObject::OBJ_EXT_PLANE, "q"),
        ax(options, QNT3DGeomObject::OBJ_EXT_LINE, "ax"),
        constraint(options, QNT3DGeomConstraint::CON_POINT_PLANE_DISTANCE, 1) {
    ax.setIdx(4);
    constraint.setStype("PointPlaneDistance");
    constraint.setName("d");
    constraint.setArgWhenExt2CM(0, &p);
    constraint.setArgWhenExt2CM(1, &q);
  }

  // Goes through write, so the extended replay option of the constraint's context applies; tests
  // that want the other form call writeTextForm themselves.
  std::string written(QNT3DGeomConstraint const& c) const {
    std::ostringstream out;
    QNTEPStream stream(out);
    c.write(stream);
    return out.str();
  }

  // Reads the text into the constraint; the names joined by '|', or "null" on a refusal.
  std::string read(QNT3DGeomConstraint& c, char const* text, std::string* rest = nullptr) const {
    std::istringstream in(text);
    // The caller owns the returned array, and the array form of unique_ptr releases it with
    // delete[].
    std::unique_ptr<QNTString[]> names(c.read(in));
    // Whatever read left in the stream is collected before the null check, so it is available
    // after a refusal as well.
    if (rest != nullptr) *rest = std::string(std::istreambuf_iterator<char>(in), {});
    if (names == nullptr) return "null";
    std::string joined;
    // The array has two entries more than there are arguments, and the first of these is the axis
    // name. Two arguments without an axis therefore join to "p|q||", one argument to "c||".
    for (unsigned int i = 0; i < c.getNbOfArguments() + 2; ++i) joined += std::string(i ? "|" : "") + names[i].c_str();
    return joined;
  }

  // Members are constructed in the order of declaration, so the options must stay ahead of the
  // objects and the constraint that take them.
  QNT3DContextOptions options;
  TestObject p, q, ax;
  TestIntConstraint constraint;
};

TEST_F(ConstraintText, PointPlaneDistanceIsWrittenWithoutEndOfLine) {
  constraint.setOrient(1, 2);
  constraint.setParam(0, 2.5);
  EXPECT_EQ("PointPlaneDistance: d (p, q [+]) = 2.5", written(constraint));
}

TEST_F(ConstraintText, OrientationsAlignmentAxisAndValuesAreWrittenByte_for_byte) {
  struct Case {
    int orient0, orient1, alignment;
    bool axis;
    double value;
    char const* text;
  };
  // Orientation codes 2 to 5 appear as [+], [-], [!] and [*], while 0 and 1 write nothing. The
  // alignment follows the value and uses [+] for 2 and [-] for 3. 0.1 appears with 17 significant
  // digits, enough to read back the same double.
  const Case cases[] = {
      {0, 1, 1, false, 0.0, "PointPlaneDistance: d (p, q) = 0"},
      {3, 0, 2, false, -1.25, "PointPlaneDistance: d (p [-], q) = -1.25 [+]"},
      {4, 5, 3, false, 0.1, "PointPlaneDistance: d (p [!], q [*]) = 0.10000000000000001 [-]"},
      {2, 3, 0, true, 1e-300, "PointPlaneDistance: d (p [+], q [-], ax) = 1e-300"},
      // Codes without a character write no bracket, so that the text still reads back.
      {7, -1, 9, false, 3.0, "PointPlaneDistance: d (p, q) = 3"},
  };
  for (Case const& c : cases) {
    constraint.setOrient(0, c.orient0);
    constraint.setOrient(1, c.orient1);
    constraint.setAlignment(c.alignment);
    constraint.setAxis(c.axis ? &ax : nullptr);
    constraint.setParam(0, c.value);
    EXPECT_EQ(c.text, written(constraint));
  }
}

TEST_F(ConstraintText, ConstraintWithoutParametersWritesNoValue) {
  TestIntConstraint coincidence(options, QNT3DGeomConstraint::CON_POINT_POINT_COINCIDENCE, 0);
  coincidence.setStype("PointPointCoincidence");
  coincidence.setName("c7");
  coincidence.setArgWhenExt2CM(0, &p);
  coincidence.setArgWhenExt2CM(1, &q);
  // The alignment does not depend on a value: without one it follows the closing parenthesis
  // directly.
  coincidence.setAlignment(3);
  EXPECT_EQ("PointPointCoincidence: c7 (p, q) [-]", written(coincidence));
}

TEST_F(ConstraintText, MeasureModeWithoutExtendedReplayWarnsOnStandardError) {
  q.setSupportsMeasureMode(true);
  constraint.setSupportsMeasureMode(true);
  // Both arguments get mode 4, but p does not support measure modes, so only q can cause a
  // warning.
  constraint.setMMode(0, 4);
  constraint.setMMode(1, 4);
  testing::internal::CaptureStderr();
  std::string text = written(constraint);
  std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_EQ("PointPlaneDistance: d (p, q) = 0", text) << "measure modes are not written without extended replay";
  // Only q supports measure modes: one warning.
  EXPECT_EQ("W! Replay-file will not be identical to real geometry because of measuring mode in d constraint!\n",
            warnings);

  constraint.setMMode(1, 1);
  testing::internal::CaptureStderr();
  // The text is of no interest here; the call is made for what it prints to standard error.
  written(constraint);
  EXPECT_EQ("", testing::internal::GetCapturedStderr()) << "mode 1 is what a replay gives back";

  constraint.setMMode(1, 2);
  constraint.setSupportsMeasureMode(false);
  testing::internal::CaptureStderr();
  written(constraint);
  EXPECT_EQ("", testing::internal::GetCapturedStderr()) << "a class without measure modes never warns";
}

TEST_F(ConstraintText, ExtendedReplayWritesTheCentreModeOnlyAndNeverWarns) {
  q.setSupportsMeasureMode(true);
  constraint.setSupportsMeasureMode(true);
  struct Case {
    int mode0, mode1;
    char const* text;
  };
  // Only mode 2 has a text, {C}. The modes 4, 1, 0 and 3 are dropped without a mark, so they
  // cannot be recovered from the text.
  const Case cases[] = {
      {2, 4, "PointPlaneDistance: d (p {C}, q) = 0"},
      {1, 2, "PointPlaneDistance: d (p, q {C}) = 0"},
      {0, 3, "PointPlaneDistance: d (p, q) = 0"},
  };
  for (Case const& c : cases) {
    constraint.setMMode(0, c.mode0);
    constraint.setMMode(1, c.mode1);
    std::ostringstream out;
    QNTEPStream stream(out);
    testing::internal::CaptureStderr();
    // The flag is passed directly, which gives the extended form although the option in the
    // context is off.
    constraint.writeTextForm(stream, true);
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ(c.text, out.str());
  }
  EXPECT_FALSE(options.getEnableExtendedReplay()) << "write follows the option, off by default";
}

TEST_F(ConstraintText, CentreModeWrittenWithExtendedReplayReadsBack) {
  constraint.setMMode(1, 2);
  std::ostringstream out;
  QNTEPStream stream(out);
  constraint.writeTextForm(stream, true);
  std::string text = out.str();
  TestIntConstraint back(options, QNT3DGeomConstraint::CON_POINT_PLANE_DISTANCE, 1);
  // The type and the name before the parenthesis are cut off, because read refuses them.
  EXPECT_EQ("p|q||", read(back, text.substr(text.find('(')).c_str()));
  // Mode 0 comes back as 1: an argument without braces is read as mode 1, whatever it was before
  // writing.
  EXPECT_EQ(1, back.getMMode(0));
  EXPECT_EQ(2, back.getMMode(1));
}

TEST_F(ConstraintText, ReadTakesTheTextFromTheOpeningParenthesis) {
  // Set beforehand to show that p, which has no bracket in the text, keeps this orientation, while
  // q takes 3 from [-].
  constraint.setOrient(0, 2);
  EXPECT_EQ("p|q||", read(constraint, "(p, q [-]) = 2.5 [+]"));
  EXPECT_EQ(2, constraint.getOrient(0)) << "an argument without bracket keeps its orientation";
  EXPECT_EQ(3, constraint.getOrient(1));
  EXPECT_EQ(2.5, constraint.getParam(0));
  EXPECT_EQ(2, constraint.alignment());
  EXPECT_EQ(1, constraint.getMMode(0));
  EXPECT_EQ(1, constraint.getMMode(1));
}

TEST_F(ConstraintText, ReadRefusesTheWholeLineAndBadSeparators) {
  struct Case {
    char const* text;
  };
  // A comma promises another name, so "(p, )" and "(p, q, )" are refused, and an equals sign
  // promises a number. A semicolon or a blank does not separate arguments, not even after a mode
  // in braces.
  const Case refused[] = {
      {"d (p, q [-]) = 2.5 [+]"},  // the type name and name belong to the caller
      {"PointPlaneDistance: d (p, q)"},
      {"(p; q)"},
      {"(p q)"},
      {"(p, )"},
      {"(p, q, )"},
      {"(p, q"},
      {"(p"},
      {""},
      {"(p {C}; q)"},
      {"(p, q) = x"},
      {"(p, q) = "},
  };
  for (Case const& c : refused) EXPECT_EQ("null", read(constraint, c.text)) << c.text;
}

TEST_F(ConstraintText, ReadGivesModesAxisAlignmentAndKeepsAValueWithoutEquals) {
  struct Case {
    char const* text;
    char const* names;
    int orient0, orient1, mode0, mode1, alignment;
    double value;
  };
  // In the second row blanks may stand inside and around the brackets; [ 0 ] gives orientation 1
  // and [0] alignment 1. {C} reads as mode 2, {h} as 4 and {s} as 1, but an unknown {x} gives 0,
  // unlike missing braces, which give 1. An unknown [x] leaves the orientation at 0.
  const Case cases[] = {
      {"(p {C}, q {h})", "p|q||", 0, 0, 2, 4, 0, 7.0},
      {"( p [ 0 ] {s} , q [+] {x} , ax ) = -3e2 [0]", "p|q|ax|", 1, 2, 1, 0, 1, -300.0},
      {"(p [-], q) [-]", "p|q||", 3, 0, 1, 1, 3, 7.0},
      {"(p [x], q [+])=1", "p|q||", 0, 2, 1, 1, 0, 1.0},
  };
  for (Case const& c : cases) {
    TestIntConstraint fresh(options, QNT3DGeomConstraint::CON_POINT_PLANE_DISTANCE, 1);
    fresh.setParam(0, 7.0);
    // The preset values separate what is kept from what is reset: without an equals sign the value
    // stays 7, but without a bracket at the end the alignment falls from 2 to 0.
    fresh.setAlignment(2);
    EXPECT_EQ(c.names, read(fresh, c.text)) << c.text;
    EXPECT_EQ(c.orient0, fresh.getOrient(0)) << c.text;
    EXPECT_EQ(c.orient1, fresh.getOrient(1)) << c.text;
    EXPECT_EQ(c.mode0, fresh.getMMode(0)) << c.text;
    EXPECT_EQ(c.mode1, fresh.getMMode(1)) << c.text;
    EXPECT_EQ(c.alignment, fresh.alignment()) << c.text;
    EXPECT_EQ(c.value, fresh.getParam(0)) << c.text;
  }
}

TEST_F(ConstraintText, ReadConsumesOneDelimiterAndLeavesTheRest) {
  std::string rest;
  // The semicolon is consumed as the one delimiter and the comma after it stays in the stream. In
  // the second text the line end is consumed together with the indentation, so the next read
  // starts at a name.
  EXPECT_EQ("p|q||", read(constraint, "(p, q) = 1 [+] ;, next", &rest));
  EXPECT_EQ(", next", rest);
  EXPECT_EQ("p|q||", read(constraint, "(p, q)\n  next", &rest));
  EXPECT_EQ("next", rest);
}

// Text cut anywhere is read without a fault: refused while an argument or the value is
// incomplete, accepted once both arguments are there (the closing parenthesis is skipped to).
TEST_F(ConstraintText, CutTextIsRefusedOrReadButNeverOverrun) {
  std::string const full = "(p [-] {C}, q [+], ax) = 2.5 [+]";
  std::size_t const secondName = full.find('q');
  for (std::size_t length = 0; length <= full.size(); ++length) {
    TestIntConstraint cut(options, QNT3DGeomConstraint::CON_POINT_PLANE_DISTANCE, 1);
    std::string result = read(cut, full.substr(0, length).c_str());
    // The prefix of this length ends before the q at index 12, so no second argument has been seen
    // yet. For longer prefixes the result is left open, and the test only requires that reading
    // them ends normally.
    if (length <= secondName) {
      EXPECT_EQ("null", result) << length;
    }
    if (length == full.size()) {
      EXPECT_EQ("p|q|ax|", result);
    }
  }
}

TEST_F(ConstraintText, SingleArgumentForm) {
  TestIntConstraint radius(options, QNT3DGeomConstraint::CON_CIRCLE_RADIUS, 1);
  // With one argument the axis may follow directly, so the comma in "(c, ) = 2" asks for an axis
  // name that is missing.
  radius.setArguments(1);
  EXPECT_EQ("c||", read(radius, "(c) = 2"));
  EXPECT_EQ(2.0, radius.getParam(0));
  EXPECT_EQ("null", read(radius, "(c, ) = 2"));
}

TEST_F(ConstraintText, WrittenTextReadsBackFromItsParenthesis) {
  constraint.setOrient(0, 3);
  constraint.setOrient(1, 2);
  constraint.setAlignment(3);
  constraint.setAxis(&ax);
  constraint.setParam(0, 0.1);
  std::string text = written(constraint);
  ASSERT_EQ("PointPlaneDistance: d (p [-], q [+], ax) = 0.10000000000000001 [-]", text);

  TestIntConstraint back(options, QNT3DGeomConstraint::CON_POINT_PLANE_DISTANCE, 1);
  EXPECT_EQ("p|q|ax|", read(back, text.substr(text.find('(')).c_str()));
  EXPECT_EQ(3, back.getOrient(0));
  EXPECT_EQ(2, back.getOrient(1));
  EXPECT_EQ(3, back.alignment());
  // Exact equality is intended: the 17 digits written for 0.1 must give back the identical double.
  EXPECT_EQ(0.1, back.getParam(0));
}

TEST(QNT3DGeomConstraint, NewConstraintHasNeutralStateAndRefusesArgumentIndexTwo) {
  QNT3DContextOptions options;
  TestIntConstraint c(options);
  EXPECT_EQ(-1, c.idx());
  EXPECT_EQ(-1, c.idxGlobal());
  EXPECT_EQ(0, c.alignment());
  EXPECT_EQ(0u, c.status());
  EXPECT_EQ(0, c.getRevertedArgsOrder());
  EXPECT_EQ(0, c.alreadyPerpendecular());
  EXPECT_TRUE(c.setOrient(1, 3));
  EXPECT_TRUE(c.setMMode(0, 4));
  // Only the indices 0 and 1 exist. A setter refuses index 2 and changes nothing, and the getters
  // answer 0 for it.
  EXPECT_FALSE(c.setOrient(2, 2));
  EXPECT_FALSE(c.setMMode(2, 2));
  EXPECT_EQ(0, c.getOrient(2));
  EXPECT_EQ(0, c.getMMode(2));
  EXPECT_EQ(3, c.getOrient(1));
  EXPECT_EQ(4, c.getMMode(0));
  c.addStatus(2);
  c.addStatus(8);
  EXPECT_EQ(10u, c.status());
}

TEST(QNT3DGeomConstraint, EqualityComparesTypeIndexAxisAlignmentArgumentsAndOrientations) {
  QNT3DContextOptions options;
  TestObject a(options, QNT3DGeomObject::OBJ_EXT_POINT, "a"), b(options, QNT3DGeomObject::OBJ_EXT_LINE, "b");
  a.setIdx(1);
  b.setIdx(2);
  // Builds constraints that agree in everything compared except the type passed in, so each check
  // below has a single difference as its cause.
  auto make = [&](QNT3DGeomConstraint::ConstraintType type) {
    std::unique_ptr<TestIntConstraint> c(new TestIntConstraint(options, type));
    c->setIdx(5);
    c->setArgWhenExt2CM(0, &a);
    c->setArgWhenExt2CM(1, &b);
    c->setOrient(0, 2);
    return c;
  };
  auto left = make(QNT3DGeomConstraint::CON_POINT_LINE_DISTANCE);
  auto right = make(QNT3DGeomConstraint::CON_POINT_LINE_DISTANCE);
  right->setMMode(0, 4);
  right->setParam(0, 9.0);
  EXPECT_TRUE(*left == *right) << "measure modes and values do not count";

  right->setOrient(0, 3);
  EXPECT_FALSE(*left == *right);
  // Each difference is taken back before the next one is made; otherwise the earlier one would
  // hide whether the new one counts.
  right->setOrient(0, 2);
  right->setAlignment(2);
  EXPECT_FALSE(*left == *right);
  right->setAlignment(0);
  right->setArgWhenExt2CM(1, &a);
  EXPECT_FALSE(*left == *right);
  EXPECT_FALSE(*left == *make(QNT3DGeomConstraint::CON_POINT_LINE_COINCIDENCE));
}

TEST(QNT3DGeomConstraint, NormalizeAngleWrapsByWholeTurns) {
  QNT3DContextOptions options;
  TestObject axis(options, QNT3DGeomObject::OBJ_EXT_LINE, "axis");
  axis.setIdx(0);
  struct Case {
    int angleParameter;
    bool withAxis;
    double value;
    double expected;
  };
  // Without an axis the angle is wrapped to between -pi and pi: 4 becomes about -2.283. With an
  // axis the range is 0 to 2 pi: -1 becomes about 5.283 and 7 about 0.717. Angle parameter -1
  // means that there is no angle, and the value 4 stays.
  const Case cases[] = {
      {-1, false, 4.0, 4.0},
      {0, false, 4.0, 4.0 - 2.0 * QNTPI},
      {0, false, -4.0, -4.0 + 2.0 * QNTPI},
      {0, false, 3.0, 3.0},
      {0, true, -1.0, 2.0 * QNTPI - 1.0},
      {0, true, 7.0, 7.0 - 2.0 * QNTPI},
  };
  for (Case const& c : cases) {
    TestIntConstraint angle(options, QNT3DGeomConstraint::CON_LINE_LINE_ANGLE, 1);
    angle.setAngleParameter(c.angleParameter);
    angle.setAxis(c.withAxis ? &axis : nullptr);
    angle.setParam(0, c.value);
    angle.normalizeAngle(1e-6);
    EXPECT_DOUBLE_EQ(c.expected, angle.getParam(0)) << c.value;
  }
}

TEST(QNT3DGeomConstraint, NormalizeAngleStartsFromABoundVariableAndWritesBoth) {
  QNT3DContextOptions options;
  QNT3DIntVariable variable(options, 4.0, 0, -1);
  TestIntConstraint angle(options, QNT3DGeomConstraint::CON_LINE_LINE_ANGLE, 1);
  angle.setAngleParameter(0);
  // 0.5 already lies within the range and would stay. The expected 4 - 2 pi, about -2.283, can
  // only come from the variable, whose value takes precedence and is then copied to the parameter.
  angle.setParam(0, 0.5);
  angle.bindVariable(&variable);
  angle.normalizeAngle(1e-6);
  EXPECT_DOUBLE_EQ(4.0 - 2.0 * QNTPI, variable.value());
  EXPECT_DOUBLE_EQ(4.0 - 2.0 * QNTPI, angle.getParam(0));
}

}  // namespace
