/*
 * Checks the helpers that classify host entities, compare and convert geometry and count entities,
 * and the layer that calls Ruby while holding exceptions back. Inputs are mostly Ruby snippets run
 * by eval in the one interpreter of the process, so globals and a leftover exception outlive a
 * test. The fixture therefore checks for and clears an exception after each helper test, while
 * tests of the call layer that raise on purpose clear up themselves.
 */
#include "bridge/VRXGeneral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RubyEval.h"
#include "bridge/VRXRuby.h"

namespace {

// One row: Ruby code whose last expression is the value to classify, with the kind number and name
// expected for it.
struct KindCase {
  char const* code;
  unsigned int kind;
  char const* name;
};

// Every helper test leaves no Ruby exception pending.
class VRXGeneralTest : public testing::Test {
protected:
  void TearDown() override {
    // Taking the pending state also resets it, and clearing the error info drops $!, so one
    // failing test does not spoil the next in the shared interpreter.
    EXPECT_EQ(VRXRuby::takePending(), 0);
    rb_set_errinfo(Qnil);
  }
};

// An arc or a circle is a curve too, yet must answer 42 or 43 and not the plain curve's 40. The
// last row is the Ruby integer 42, no entity at all: it must give kind 0 without raising.
const KindCase kindCases[] = {
    {"m = Sketchup::Model.new; m.entities.add_line(HostModels.point(0, 0, 0), HostModels.point(1, 0, 0))", 20, "Edge___"},
    {"m = Sketchup::Model.new; m.entities.add_face(HostModels.point(0, 0, 0), HostModels.point(1, 0, 0), HostModels.point(0, 1, 0))", 30, "_Face__"},
    {"m = Sketchup::Model.new; m.entities.add_line(HostModels.point(0, 0, 0), HostModels.point(1, 0, 0)).start", 10, "Vertex_"},
    {"m = Sketchup::Model.new; m.entities.add_curve(HostModels.point(0, 0, 0), HostModels.point(1, 0, 0), HostModels.point(1, 1, 0))", 40, "Curve_"},
    {"HostModels.open_arc(face: nil).entities.curves.first", 42, "AC_Arc_"},
    {"HostModels.circle(with_face: false).entities.curves.first", 43, "AC_Circ"},
    {"Sketchup::Model.new.entities.add_plain_entity", 0, "Unknown"},
    {"42", 0, "Unknown"},
};

TEST_F(VRXGeneralTest, EntityKindsAndNames) {
  for (KindCase const& c : kindCases) {
    VALUE const entity = eval(c.code);
    EXPECT_EQ(VRXGeneral::VRXgetEntityType(entity), c.kind) << c.code;
    EXPECT_STREQ(VRXGeneral::VRXgetEntityTypeName(entity), c.name) << c.code;
  }
  EXPECT_FALSE(VRXRuby::failed());
}

TEST_F(VRXGeneralTest, CurveVertices) {
  // Four edges make five vertices, 0 to 4, so the middle is 2 and the end is 4. The global lets
  // the later snippets reach the same arc.
  VALUE const arc = eval("$arc = HostModels.open_arc(segments: 4, face: nil).entities.curves.first");
  EXPECT_TRUE(RTEST(rb_equal(VRXGeneral::VRXgetStartVertexOfCurve(arc), eval("$arc.vertices[0]"))));
  EXPECT_TRUE(RTEST(rb_equal(VRXGeneral::VRXgetMidVertexOfCurve(arc), eval("$arc.vertices[2]"))));
  EXPECT_TRUE(RTEST(rb_equal(VRXGeneral::VRXgetEndVertexOfCurve(arc), eval("$arc.vertices[4]"))));
  EXPECT_FALSE(VRXGeneral::VRXcheckIfCurveCircle(arc));
  EXPECT_TRUE(VRXGeneral::VRXcheckIfCurveCircle(eval("HostModels.circle.entities.curves.first")));
}

TEST_F(VRXGeneralTest, StatusNames) {
  struct Case {
    int code;
    char const* name;
  };
  // Codes 0 to 6 have names; 7 and -1 lie just outside either end and must fall back to unknown.
  const Case cases[] = {{0, "QNT3D_OK"},          {1, "QNT3D_ERROR"},         {2, "QNT3D_INTERRUPTED_CALCULATION"},
                        {3, "QNT3D_INVALID_OBJECT"}, {4, "QNT3D_OUT_OF_RANGE"}, {5, "QNT3D_NOT_SOLVED"},
                        {6, "QNT3D_INCONSISTENT"},  {7, "unknown"},             {-1, "unknown"}};
  for (Case const& c : cases) {
    EXPECT_STREQ(VRXGeneral::VRXgetQNT3DReturnedName(c.code), c.name) << c.code;
  }
}

TEST_F(VRXGeneralTest, TransformationsEqualOnlyWhenEveryEntryIsCloserThanTheLimit) {
  VALUE const identity = eval("Geom::Transformation.new");
  EXPECT_TRUE(VRXGeneral::VRXcheckTransformationsForEquality(identity, eval("Geom::Transformation.new")));
  // An offset of 0.5e-5 still passes and one of 1.0e-5 does not, so the limit lies above the first
  // and no higher than the second.
  EXPECT_TRUE(VRXGeneral::VRXcheckTransformationsForEquality(
      identity, eval("Geom::Transformation.translation(Geom::Vector3d.new(0.5e-5, 0, 0))")));
  EXPECT_FALSE(VRXGeneral::VRXcheckTransformationsForEquality(
      identity, eval("Geom::Transformation.translation(Geom::Vector3d.new(1.0e-5, 0, 0))")));
  // An empty array is no transformation: it compares as unequal and leaves no error pending.
  EXPECT_FALSE(VRXGeneral::VRXcheckTransformationsForEquality(identity, eval("[]")));
  EXPECT_FALSE(VRXRuby::failed());
}

TEST_F(VRXGeneralTest, HostLengthTests) {
  EXPECT_TRUE(VRXGeneral::IsZeroLength(0.0));
  // 0.0009 is above zero but within the length tolerance, so it counts as zero here and as not
  // positive below.
  EXPECT_TRUE(VRXGeneral::IsZeroLength(0.0009));
  EXPECT_FALSE(VRXGeneral::IsZeroLength(0.01));
  EXPECT_FALSE(VRXGeneral::IsPositiveLength(-1.0));
  EXPECT_FALSE(VRXGeneral::IsPositiveLength(0.0009));
  EXPECT_TRUE(VRXGeneral::IsPositiveLength(0.01));
}

TEST_F(VRXGeneralTest, SolverObjectsToHostPointsAndBack) {
  QNT3DContext const ctx = QNT3DCreateContext(1e-4, 1e-6);
  QNT3DObject const point = VRXGeneral::VRXcreateQNT3DPointFormPoint3d(ctx, eval("Geom::Point3d.new(1, 2, 3)"));
  double const p[3] = {4, 5, 6};
  double const d[3] = {0, 0, 1};
  QNT3DObject const line = QNT3DCreateLine(ctx, p, d);
  ASSERT_NE(point, 0u);
  // A Ruby global carries the C++ value into the snippet that checks it.
  rb_gv_set("$p", VRXGeneral::VRXgetPoint3dFromQNTPoint(ctx, point));
  EXPECT_EQ(eval("$p.to_a == [1.0, 2.0, 3.0]"), Qtrue);
  // 999 is a handle without a point in this context; the answer is still a Point3d, at the origin,
  // and not nil.
  rb_gv_set("$p", VRXGeneral::VRXgetPoint3dFromQNTPoint(ctx, 999));
  EXPECT_EQ(eval("$p.is_a?(Geom::Point3d) && $p.to_a == [0.0, 0.0, 0.0]"), Qtrue);
  rb_gv_set("$v", VRXGeneral::VRXgetVector3dFromQNTGeoObject(ctx, line));
  EXPECT_EQ(eval("$v.is_a?(Geom::Vector3d) && $v.to_a == [0.0, 0.0, 1.0]"), Qtrue);
  QNT3DRemoveContext(ctx);
}

struct CountCase {
  char const* code;
  // Expected table size, for example 26 for a box: 12 edges, 6 faces and 8 vertices. An open arc
  // with a line from its end gives 3: the arc, the line and the line's far vertex, as the shared
  // vertex belongs to the arc.
  unsigned int size;
};

// Edges and faces, one vertex entity per vertex of a plain edge, one entity per arc or circle
// whose end vertices it takes over.
const CountCase countCases[] = {
    {"HostModels.box", 26},
    {"m = Sketchup::Model.new; m.entities.add_edges(HostModels.point(0, 0, 0), HostModels.point(1, 0, 0), HostModels.point(1, 1, 0)); m", 5},
    {"HostModels.open_arc(face: nil)", 1},
    {"m = HostModels.open_arc(face: nil); m.entities.add_line(HostModels.point(2, 0, 0), HostModels.point(3, 0, 0)); m", 3},
    {"HostModels.circle", 2},
    {"HostModels.cylinder(caps: false)", 2},
    {"m = Sketchup::Model.new; m.entities.add_curve(HostModels.point(0, 0, 0), HostModels.point(1, 0, 0), HostModels.point(1, 1, 0)); m", 0},
    // Marks an earlier request left behind count for nothing.
    {"m = HostModels.box; m.entities.edges.each { |e| e.set_attribute('VRXAttributes', 'Seen', true) }; "
     "m.entities.vertices.each { |v| v.set_attribute('VRXAttributes', 'Seen', 1) }; m", 26},
    {"m = HostModels.open_arc(face: nil); m.entities.add_line(HostModels.point(2, 0, 0), HostModels.point(3, 0, 0)); "
     "m.entities.vertices.each { |v| v.set_attribute('VRXAttributes', 'Seen', 2) }; m", 3},
};

TEST_F(VRXGeneralTest, PrePassCountsTheEntityTable) {
  for (CountCase const& c : countCases) {
    VALUE const model = eval(c.code);
    EXPECT_EQ(VRXGeneral::VRXgetSizeOfVRXEntitiesArray(rb_funcall(model, rb_intern("active_entities"), 0)), c.size)
        << c.code;
  }
}

TEST(VRXRuby, AnExceptionIsKeptPendingAndLaterCallsDoNotEnterRuby) {
  eval("$calls = 0");
  VALUE const failing = eval("o = Object.new; def o.fail; raise 'x'; end; def o.count; $calls += 1; end; o");
  EXPECT_EQ(VRXRuby::call(failing, "fail"), Qnil);
  EXPECT_TRUE(VRXRuby::failed());
  EXPECT_EQ(VRXRuby::call(failing, "count"), Qnil);
  // eval does not go through VRXRuby::call, so it still runs while the exception waits; the zero
  // shows that count was not entered.
  EXPECT_EQ(eval("$calls"), INT2FIX(0));
  EXPECT_NE(VRXRuby::takePending(), 0);
  rb_set_errinfo(Qnil);
  EXPECT_FALSE(VRXRuby::failed());
  // The answer 1 shows that calls reach Ruby again and that this is the first one to run the
  // method.
  EXPECT_EQ(VRXRuby::call(failing, "count"), INT2FIX(1));
}

struct NumberCase {
  char const* value;
  bool number;
  double expected;
};

// Real numbers of every kind read as their value; anything else is no number, and is not read as 0.
const NumberCase numberCases[] = {
    {"2", true, 2.0},          {"2**70", true, 1180591620717411303424.0}, {"2.5", true, 2.5},
    {"Rational(5, 2)", true, 2.5}, {"2.5.to_l", true, 2.5},            {"Float::INFINITY", true, HUGE_VAL},
    {"'2.0'", false, 0.0},     {"nil", false, 0.0},                    {":two", false, 0.0},
    {"[2.0]", false, 0.0},     {"Complex(2, 1)", false, 0.0},          {"Complex(2, 0)", false, 0.0},
    {"true", false, 0.0},      {"Object.new", false, 0.0},
};

TEST(VRXRuby, OnlyRealNumbersAreNumbers) {
  for (NumberCase const& c : numberCases) {
    // No row expects -7, so it shows that a refused value leaves the output untouched.
    double value = -7.0;
    EXPECT_EQ(VRXRuby::toNumber(eval(c.value), value), c.number) << c.value;
    EXPECT_EQ(value, c.number ? c.expected : -7.0) << c.value;
    EXPECT_FALSE(VRXRuby::failed()) << c.value;
  }
  // NaN differs from itself, so it cannot be a row compared with EXPECT_EQ.
  double nan = 0.0;
  EXPECT_TRUE(VRXRuby::toNumber(eval("Float::NAN"), nan));
  EXPECT_TRUE(std::isnan(nan));
}

// What a failed request puts back must reach Ruby while the host's error waits, and that error,
// not one raised on the way, is the one that goes on.
TEST(VRXRuby, APendingExceptionCanBeSetAsideAndStaysTheOneThatGoesOn) {
  VALUE const failing = eval("o = Object.new; def o.fail(t); raise t; end; def o.twice(x); x * 2; end; o");
  VRXRuby::call(failing, "fail", rb_str_new_cstr("first"));
  ASSERT_TRUE(VRXRuby::failed());
  VALUE answer = Qnil;
  // Inside the body the first error is out of the way, so twice answers 42; the second error then
  // blocks the call after it. On return the first is pending again and the second is gone.
  VRXRuby::setPendingAside([&]() {
    answer = VRXRuby::call(failing, "twice", INT2FIX(21));
    VRXRuby::call(failing, "fail", rb_str_new_cstr("second"));
    EXPECT_EQ(VRXRuby::call(failing, "twice", INT2FIX(1)), Qnil) << "a second error ends the body";
  });
  EXPECT_EQ(answer, INT2FIX(42));
  EXPECT_TRUE(VRXRuby::failed());
  EXPECT_EQ(eval("$!.message == 'first'"), Qtrue);
  EXPECT_NE(VRXRuby::takePending(), 0);
  rb_set_errinfo(Qnil);
  // Without a pending error the body runs as it is.
  VRXRuby::setPendingAside([&]() { answer = VRXRuby::call(failing, "twice", INT2FIX(2)); });
  EXPECT_EQ(answer, INT2FIX(4));
  EXPECT_FALSE(VRXRuby::failed());
}

TEST(VRXRuby, AnswersOfTheWrongTypeReadAsEmptyOrZero) {
  EXPECT_EQ(VRXRuby::arrayLength(eval("{a: 1}")), 0);
  EXPECT_EQ(VRXRuby::arrayEntry(eval("'abc'"), 0), Qnil);
  EXPECT_EQ(VRXRuby::arrayEntry(eval("[1]"), 1), Qnil);
  EXPECT_EQ(VRXRuby::toDouble(eval("'1.5'")), 0.0);
  EXPECT_EQ(VRXRuby::toDouble(eval("3")), 3.0);
  // A float is not cut down to 2; like the other wrong types it reads as zero.
  EXPECT_EQ(VRXRuby::toLong(eval("2.5")), 0);
  EXPECT_EQ(VRXRuby::toUnsigned(eval("nil")), 0u);
  EXPECT_EQ(VRXRuby::toUnsigned(eval("2**40")), 0u);  // out of range: pending RangeError
  // The RangeError has to be taken here, or it would still be pending in the next test.
  EXPECT_NE(VRXRuby::takePending(), 0);
  rb_set_errinfo(Qnil);
  EXPECT_EQ(VRXRuby::toText(eval(":sym")), "");
}

}  // namespace
