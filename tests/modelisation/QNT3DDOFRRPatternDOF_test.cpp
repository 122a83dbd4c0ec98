/*
 * Checks how many degrees of freedom a link of one or two constraints takes away, as weighed by
 * the member functions of the pattern table. Each table row describes the arguments as plain
 * values; the fixture turns them into geometry objects and constraints on the bench, puts these
 * into pattern data and calls the weight function through a member pointer. Constant weights and
 * the line angle, which depends on more than its arguments' positions, have their own tests.
 */
#include "modelisation/QNT3DDOFRRPattern.h"

#include <gtest/gtest.h>

#include "model/QNT3DIntVariable.h"
#include "modelisation/QNT3DCanonicalTransformations.h"

#include "PatternTestSupport.h"

namespace {

using namespace patterntest;
typedef QNT3DDOFRRPattern P;

// The length around which the cases probe coincidence. Two point pairs count as one point at lt /
// 2 (weight 3) but as apart at exactly lt (weight 5). Once a sphere takes part, exactly lt still
// coincides and 2 * lt does not, so the two kinds of comparison treat the limit differently. The
// same holds for a point or a sphere centre against a line.
double const lt = 1e-6;
Kind const NONE = QNT3DGeomObject::OBJ_NONE;

// An argument: its kind (NONE: missing), rigid set, point and vector.
struct Obj {
  // Decides whether the other fields count at all: with NONE the argument is detached and its set,
  // point and vector are not read.
  Kind kind;
  unsigned int set;
  Math3Point p;
  Math3Vector v;
};

Math3Point const O(0, 0, 0);
Math3Vector const X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1), NIL(0, 0, 0);
Obj const MISSING = {NONE, 0, O, NIL};

struct Case {
  char const* what;
  // A pointer to a member function, so a row names its function without an object; the fixture's
  // table supplies one at the call.
  P::DOFFunction weigh;
  Obj a0, a1;                   // constraint 0
  Obj b0, b1;                   // constraint 1; b0 and b1 missing: a link of one constraint
  // For a circle concentricity the mode changes the weight: the same point and circle give 3 with
  // mode 3, at the centre, and 2 with mode 0, on the axis.
  QNTMeasureMode mode0, mode1;  // measure mode of argument 1 of constraints 0 and 1
  unsigned int weight;
};

// Points and spheres have no direction, hence the NIL vector; a sphere is given by its centre
// alone, without a radius.
Obj pt(unsigned int set, Math3Point const& p) { return {POINT, set, p, NIL}; }
Obj sph(unsigned int set, Math3Point const& p) { return {SPHERE, set, p, NIL}; }
Obj ln(unsigned int set, Math3Point const& p, Math3Vector const& v) { return {LINE, set, p, v}; }
Obj pl(unsigned int set, Math3Point const& p, Math3Vector const& n) { return {PLANE, set, p, n}; }
Obj ci(unsigned int set, Math3Point const& p, Math3Vector const& n) { return {CIRCLE, set, p, n}; }
Obj cy(unsigned int set, Math3Point const& p, Math3Vector const& n) { return {CYLINDER, set, p, n}; }

Math3Point at(double x, double y = 0, double z = 0) { return Math3Point(x, y, z); }

// Objects on set 1 (the child side of a typical link) and set 0. The planes of the plane
// distance with a point-line coincidence: the second plane and the line on set 1.
Obj const plane0 = pl(0, O, Z), plane1 = pl(1, at(0, 0, 1), Z);

// Line pairs at an angle reach the full sum 3 + 3 = 6; a smaller weight means that both
// constraints take away some of the same freedom. Parallel line pairs weigh 4 if they share one of
// the lines and 5 if they share none. The side matters too: with a plane distance, a line in the
// plane weighs 4 when it lies on set 1 and 3 when it lies on set 0. A missing argument gives 0,
// not a partial weight.
Case const kCases[] = {
    {"point pairs at one point", &P::nbDOF_pattern_PtPtCoin_PtPtCoin, pt(1, O), pt(0, at(5)), pt(1, at(lt / 2)),
     pt(0, at(5)), 0, 0, 3},
    {"point pairs exactly lt apart", &P::nbDOF_pattern_PtPtCoin_PtPtCoin, pt(1, O), pt(0, at(5)), pt(1, at(lt)),
     pt(0, at(6)), 0, 0, 5},
    {"point pairs apart", &P::nbDOF_pattern_PtPtCoin_PtPtCoin, pt(1, O), pt(0, at(5)), pt(1, at(2)), pt(0, at(7)), 0, 0,
     5},
    {"point pairs seen from the other side", &P::nbDOF_pattern_PtPtCoin_PtPtCoin, pt(1, O), pt(0, at(5)),
     pt(0, at(5 + lt / 2)), pt(1, at(3)), 0, 0, 3},
    {"point and centre exactly lt apart", &P::nbDOF_pattern_PtPtCoin_SphSphCoin, pt(1, O), pt(0, at(5)), sph(1, at(lt)),
     sph(0, at(5)), 0, 0, 3},
    {"point and centre 2 lt apart", &P::nbDOF_pattern_PtPtCoin_SphSphCoin, pt(1, O), pt(0, at(5)), sph(1, at(2 * lt)),
     sph(0, at(5)), 0, 0, 5},
    {"two sphere pairs as a point and a sphere pair", &P::nbDOF_pattern_SphSphCoin_SphSphCoin, sph(1, O), sph(0, at(5)),
     sph(1, at(lt)), sph(0, at(5)), 0, 0, 3},
    {"point exactly lt from the line", &P::nbDOF_pattern_LnLnCoin_PtPtCoin, ln(1, O, X), ln(0, O, X), pt(1, at(3, lt)),
     pt(0, at(3)), 0, 0, 6},
    {"point on the line", &P::nbDOF_pattern_LnLnCoin_PtPtCoin, ln(1, O, X), ln(0, O, X), pt(1, at(3, lt / 2)),
     pt(0, at(3)), 0, 0, 5},
    {"centre exactly lt from the line", &P::nbDOF_pattern_LnLnCoin_SphSphCoin, ln(1, O, X), ln(0, O, X),
     sph(1, at(3, lt)), sph(0, at(3)), 0, 0, 5},
    {"centre 2 lt from the line", &P::nbDOF_pattern_LnLnCoin_SphSphCoin, ln(1, O, X), ln(0, O, X),
     sph(1, at(3, 2 * lt)), sph(0, at(3)), 0, 0, 6},
    {"parallel line pairs, one line shared", &P::nbDOF_pattern_LnLnCoin_LnLnCoin, ln(1, O, X), ln(0, at(0, 1), X),
     ln(1, at(5), X), ln(0, at(0, 3), X), 0, 0, 4},
    {"parallel line pairs, the other line shared", &P::nbDOF_pattern_LnLnCoin_LnLnCoin, ln(1, O, X), ln(0, at(0, 1), X),
     ln(1, at(0, 0, 2), X), ln(0, at(4, 1), -X), 0, 0, 4},
    {"parallel line pairs apart", &P::nbDOF_pattern_LnLnCoin_LnLnCoin, ln(1, O, X), ln(0, at(0, 1), X),
     ln(1, at(0, 0, 2), X), ln(0, at(0, 3), X), 0, 0, 5},
    {"line pairs at an angle", &P::nbDOF_pattern_LnLnCoin_LnLnCoin, ln(1, O, X), ln(0, O, X), ln(1, O, Y), ln(0, O, Y),
     0, 0, 6},
    {"line pairs, one argument missing", &P::nbDOF_pattern_LnLnCoin_LnLnCoin, ln(1, O, X), ln(0, O, X), ln(1, O, X),
     MISSING, 0, 0, 0},
    {"line coincidence and parallel lines", &P::nbDOF_pattern_LnLnCoin_LnLnPar, ln(1, O, X), ln(0, O, X),
     ln(1, at(0, 1), -X), ln(0, at(0, 2), X), 0, 0, 4},
    {"line coincidence and lines at an angle", &P::nbDOF_pattern_LnLnCoin_LnLnPar, ln(1, O, X), ln(0, O, X),
     ln(1, O, Math3Vector(0, 0.6, 0.8)), ln(0, O, Y), 0, 0, 5},
    {"line along the plane normal", &P::nbDOF_pattern_LnLnCoin_PlPlDis, ln(1, O, X), ln(0, O, X), pl(1, O, X),
     pl(0, O, X), 0, 0, 5},
    {"line across the plane normal", &P::nbDOF_pattern_LnLnCoin_PlPlDis, ln(1, O, X), ln(0, O, X), pl(1, O, Y),
     pl(0, O, Y), 0, 0, 5},
    {"line at 45 degrees to the normal", &P::nbDOF_pattern_LnLnCoin_PlPlDis, ln(1, O, X), ln(0, O, X),
     pl(1, O, Math3Vector(0.6, 0.8, 0)), pl(0, O, Y), 0, 0, 6},
    {"parallelisms of parallel lines", &P::nbDOF_pattern_LnLnPar_LnLnPar, ln(1, O, X), ln(0, O, X), ln(1, at(1), -X),
     ln(0, O, X), 0, 0, 2},
    {"parallelisms of two directions", &P::nbDOF_pattern_LnLnPar_LnLnPar, ln(1, O, X), ln(0, O, X), ln(1, O, Y),
     ln(0, O, Y), 0, 0, 3},
    {"parallel plane pairs", &P::nbDOF_pattern_PlPlDis_PlPlDis, pl(1, O, Z), pl(0, O, Z), pl(1, at(0, 0, 3), -Z),
     pl(0, O, Z), 0, 0, 3},
    {"plane pairs at an angle", &P::nbDOF_pattern_PlPlDis_PlPlDis, pl(1, O, Z), pl(0, O, Z), pl(1, O, X), pl(0, O, X),
     0, 0, 5},
    {"plane distance, lines along the normal", &P::nbDOF_pattern_PlPlDis_LnLnPar, pl(1, O, Z), pl(0, O, Z), ln(1, O, Z),
     ln(0, O, Z), 0, 0, 3},
    {"plane distance, lines across the normal", &P::nbDOF_pattern_PlPlDis_LnLnPar, pl(1, O, Z), pl(0, O, Z),
     ln(1, O, X), ln(0, O, X), 0, 0, 4},
    {"line in the plane of the second argument's set", &P::nbDOF_pattern_PlPlDis_PtLnCoin, plane0, plane1, pt(0, O),
     ln(1, O, X), 0, 0, 4},
    {"line in the plane of the first argument's set", &P::nbDOF_pattern_PlPlDis_PtLnCoin, plane0, plane1, pt(1, O),
     ln(0, O, X), 0, 0, 3},
    {"line across the planes", &P::nbDOF_pattern_PlPlDis_PtLnCoin, plane0, plane1, pt(0, O), ln(1, O, Z), 0, 0, 5},
    {"line-plane distance, plane normals parallel", &P::nbDOF_pattern_PlPlDis_LnPlDis, pl(1, O, Z), pl(0, O, Z),
     ln(1, O, Z), pl(0, O, -Z), 0, 0, 3},
    {"line-plane distance, line along the normal", &P::nbDOF_pattern_PlPlDis_LnPlDis, pl(1, O, Z), pl(0, O, Z),
     ln(1, O, Z), pl(0, O, X), 0, 0, 4},
    {"line-plane distance, the distance given parent first", &P::nbDOF_pattern_PlPlDis_LnPlDis, pl(0, O, Z),
     pl(1, O, Z), ln(1, O, Z), pl(0, O, X), 0, 0, 3},
    {"line-plane distance, line across the normal", &P::nbDOF_pattern_PlPlDis_LnPlDis, pl(1, O, Z), pl(0, O, Z),
     ln(1, O, X), pl(0, O, Y), 0, 0, 3},
    {"line-plane distance without its plane", &P::nbDOF_pattern_PlPlDis_LnPlDis, pl(1, O, Z), pl(0, O, Z), ln(1, O, Z),
     MISSING, 0, 0, 0},
    {"point at the circle's centre", &P::nbDOF_pattern_CiConcentric, pt(1, O), ci(0, O, Z), MISSING, MISSING, 3, 0, 3},
    {"point on the circle's axis", &P::nbDOF_pattern_CiConcentric, pt(1, O), ci(0, O, Z), MISSING, MISSING, 0, 0, 2},
    {"line on the circle's axis", &P::nbDOF_pattern_CiConcentric, ln(1, O, Z), ci(0, O, Z), MISSING, MISSING, 3, 0, 3},
    {"circle concentricity without its first argument", &P::nbDOF_pattern_CiConcentric, MISSING, ci(0, O, Z), MISSING,
     MISSING, 0, 0, 0},
    {"point on the cylinder's axis", &P::nbDOF_pattern_CyConcentric, pt(1, O), cy(0, O, Z), MISSING, MISSING, 0, 0, 2},
    {"line on the cylinder's axis", &P::nbDOF_pattern_CyConcentric, ln(1, O, Z), cy(0, O, Z), MISSING, MISSING, 0, 0,
     3},
    {"point at the sphere's centre", &P::nbDOF_pattern_SphConcentric, pt(1, O), sph(0, O), MISSING, MISSING, 0, 0, 3},
    {"line through the sphere's centre", &P::nbDOF_pattern_SphConcentric, ln(1, O, Z), sph(0, O), MISSING, MISSING, 0,
     0, 2},
    {"plane distance, point on the cylinder's axis", &P::nbDOF_pattern_PlPlDis_CyConcentric, plane0, plane1, pt(0, O),
     cy(1, O, X), 0, 0, 4},
    {"plane distance, line on the cylinder's axis", &P::nbDOF_pattern_PlPlDis_CyConcentric, plane0, plane1, ln(0, O, X),
     cy(1, O, X), 0, 0, 5},
    {"circle plane, point at the centre", &P::nbDOF_pattern_PlCiCoin_CiConcentric, plane0, ci(1, at(0, 0, 1), Z),
     pt(0, O), ci(1, O, X), 0, 3, 5},
    {"circle plane, point on the axis", &P::nbDOF_pattern_PlCiCoin_CiConcentric, plane0, ci(1, at(0, 0, 1), Z),
     pt(0, O), ci(1, O, X), 0, 0, 4},
    {"circle plane, line on the axis", &P::nbDOF_pattern_PlCiCoin_CiConcentric, plane0, ci(1, at(0, 0, 1), Z),
     ln(0, O, X), ci(1, O, X), 0, 3, 5},
};

class DOFWeightTest : public ::testing::Test {
protected:
  // The type is the same point-point distance for every row, so the functions in the table of
  // cases have to weigh by the arguments and their measure mode, not by the constraint's type. The
  // two zeros given to adopt are only placeholders, since the loop below binds or detaches both
  // arguments.
  QNT3DGeomIntConstraint* constrain(Obj const& first, Obj const& second, QNTMeasureMode mode) {
    QNT3DGeomIntConstraint* const c =
        bench.adopt(new StandIn(bench.options(), "Link", QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, 0), 0, 0);
    c->setMMode(1, mode);
    Obj const* args[2] = {&first, &second};
    for (unsigned int i = 0; i < 2; ++i)
      if (args[i]->kind == NONE)
        c->detachArg(i);
      else
        bench.geometry().setConstraintArg(c, i, bench.add(args[i]->kind, args[i]->set, args[i]->p, args[i]->v));
    return c;
  }

  // Weighing needs only the constraints and the tolerances, so the data gets no variable array and
  // an empty transformation list. Each constraint is added with its arguments not inverted and
  // without a pattern name. The data refers to the local eff, which therefore has to be declared
  // before it.
  unsigned int weigh(P::DOFFunction f, std::vector<QNT3DGeomIntConstraint const*> const& cs) {
    unsigned int eff = 1;
    QNT3DCanonicalTransformations none;
    QNT3DDOFRRPatternData data(cs.size(), eff, nullptr, 1, 0, none, bench.tolerances());
    for (QNT3DGeomIntConstraint const* c : cs) data.addConstraint(c, 0, "");
    return (table.*f)(data);
  }

  Bench bench;
  // Constant, so only const member functions can be weighed through it, and no row can change the
  // table for the next.
  QNT3DDOFRRPattern const table{0};
};

TEST_F(DOFWeightTest, MeasuredWeightsTellRedundantPairs) {
  bench.add(POINT, 0, O);  // object 0, so that an unbound argument names nothing
  for (Case const& k : kCases) {
    std::vector<QNT3DGeomIntConstraint const*> cs = {constrain(k.a0, k.a1, k.mode0)};
    // One present argument is enough to make a second constraint. The row with line pairs and one
    // argument missing thus still weighs two constraints, the second with argument 1 detached, and
    // expects 0; with a test for both arguments it would turn into a link of one constraint.
    if (k.b0.kind != NONE || k.b1.kind != NONE) cs.push_back(constrain(k.b0, k.b1, k.mode1));
    EXPECT_EQ(k.weight, weigh(k.weigh, cs)) << k.what;
  }
}

TEST_F(DOFWeightTest, ConstantWeights) {
  struct Constant {
    P::DOFFunction weigh;
    unsigned int weight;
  };
  // Combined weights are not always the sum of the single ones. A point pair and parallel lines
  // give 3 + 2 = 5, while a plane distance and a point pair give 5 and not 3 + 3 = 6.
  Constant const constants[] = {{&P::nbDOF_pattern_PtPtCoin, 3},         {&P::nbDOF_pattern_PtLnCoin, 2},
                                {&P::nbDOF_pattern_LnLnCoin, 3},         {&P::nbDOF_pattern_LnLnPar, 2},
                                {&P::nbDOF_pattern_PlPlDis, 3},          {&P::nbDOF_pattern_PtPtCoin_LnLnPar, 5},
                                {&P::nbDOF_pattern_PlPlDis_PtPtCoin, 5}, {&P::nbDOF_pattern_PlPlDis_SphSphCoin, 5},
                                {&P::nbDOF_pattern_SphSphCoin, 3},       {&P::nbDOF_pattern_SphSphCoin_LnLnPar, 5},
                                {&P::nbDOF_pattern_PlCiCoin, 3}};
  // One point pair serves every row, twice, even for patterns of lines, planes or a single
  // constraint. The weights come out all the same, which shows that they do not depend on the
  // geometry or the number of constraints.
  QNT3DGeomIntConstraint const* const c = constrain(pt(1, O), pt(0, O), 0);
  for (Constant const& k : constants) EXPECT_EQ(k.weight, weigh(k.weigh, {c, c}));
}

// Only a plain two-line angle at a fixed value weighs.
TEST_F(DOFWeightTest, ALineAngleWeighsOnlyAtAFixedValue) {
  // The same two perpendicular lines serve every case below, so the weights differ only by the
  // value, the axis or the constraint type.
  unsigned int const a = bench.add(LINE, 1, O, X), b = bench.add(LINE, 0, O, Y), axis = bench.add(LINE, 0, O, Z);
  QNT3DGeomIntConstraint* const plain = bench.constrain(QNT3DGeomConstraint::CON_LINE_LINE_ANGLE, a, b);
  EXPECT_EQ(2u, weigh(&P::nbDOF_pattern_LnLnAng, {plain}));

  QNT3DGeomIntConstraint* const fixedValue = bench.constrain(QNT3DGeomConstraint::CON_LINE_LINE_ANGLE, a, b);
  fixedValue->setVariable(0, bench.geometry().addVariable(1.0, 1));
  // Makes sure that the value really is attached; otherwise this would merely repeat the plain
  // case, which weighs 2 as well.
  ASSERT_EQ(1u, fixedValue->getVarsCount());
  EXPECT_EQ(2u, weigh(&P::nbDOF_pattern_LnLnAng, {fixedValue}));

  QNT3DGeomIntConstraint* const freeValue = bench.constrain(QNT3DGeomConstraint::CON_LINE_LINE_ANGLE, a, b);
  // Differs from the case above only in the second argument of addVariable: with 1 the value is
  // fixed and the weight stays 2, with 0 it is free and the weight drops to 0.
  freeValue->setVariable(0, bench.geometry().addVariable(1.0, 0));
  EXPECT_EQ(0u, weigh(&P::nbDOF_pattern_LnLnAng, {freeValue}));

  QNT3DGeomIntConstraint* const withAxis = bench.constrain(QNT3DGeomConstraint::CON_LINE_LINE_ANGLE, a, b);
  bench.geometry().setConstraintAxis(withAxis, axis);
  // An index of 0 or more means that the axis is set. Without this check a weight of 0 would not
  // be tied to the axis.
  ASSERT_LE(0, withAxis->idxAxis());
  EXPECT_EQ(0u, weigh(&P::nbDOF_pattern_LnLnAng, {withAxis}));

  // Same lines, other type: this function does look at the constraint type, unlike those in the
  // table of cases.
  QNT3DGeomIntConstraint* const parallelism = bench.constrain(QNT3DGeomConstraint::CON_LINE_LINE_PARALLELISM, a, b);
  EXPECT_EQ(0u, weigh(&P::nbDOF_pattern_LnLnAng, {parallelism}));
}

}  // namespace
