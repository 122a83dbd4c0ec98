/*
 * Checks how a rigid set turns free slots into a motion, first on sets built by hand, then on sets
 * placed from a geometry and its constraints. A slot that carries a variable number takes its
 * value from x; the canonical transformations turn the values into a local motion, and the
 * parent's absolute motion is applied in front of it. Calls have an order: a result transformation
 * must exist before a set counts its parameters, and a parent is calculated before its child. The
 * later tests run CreateTransformation and check which slots end up free, whether the parent is
 * kept, and where points go.
 */
#include "modelisation/QNT3DCMRigidSet.h"

#include "CanonicalTestHelpers.h"
#include "PatternTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DGeometryConstants.h"
#include "model/QNT3DResultCodes.h"

namespace {

using canonicaltest::motion;
using canonicaltest::TransformationNear;

// A set has 18 slots, nine for each of its two elements: 0 to 2 translate and the rest turn, by
// three angles in the six-variable form or three pairs of values in the other. The second element
// repeats this from slot 9, so slot 12 is its slot 3.
typedef QNT3DCMRigidSet::DOFRRVariables Slot;
typedef QNT3DCanonicalTransformation CT;

using patterntest::freed;
using patterntest::slotsOf;

// A new set has both elements, no free slot (-1 everywhere) and no result transformation.
TEST(QNT3DCMRigidSet, ConstructionAndModelisation) {
  QNT3DCMRigidSet six(1);
  EXPECT_EQ(six.Is6VarsModelization(), 1);
  EXPECT_FALSE(six.IsFixed());
  EXPECT_EQ(six.GetParent(), nullptr);
  EXPECT_EQ(six.GetResultTransformation(), nullptr);
  EXPECT_EQ(six.GetIdxInTree(), -1);
  EXPECT_EQ(six.GetMinChildIdxInTree(), -1);
  EXPECT_EQ(six.GetCanonicalTransformations().size(), 2u);
  EXPECT_EQ(std::vector<double>(six.GetValues(), six.GetValues() + 18), std::vector<double>(18, 0.0));
  EXPECT_EQ(slotsOf(six), std::vector<int>(18, -1));

  // Marks a slot so that the check after the switch can show that changing the form clears the
  // variable numbers.
  six.SetVariable(Slot(4), 2);
  EXPECT_EQ(six.SetModelisation(0), 1) << "answers the previous flag";
  EXPECT_EQ(slotsOf(six), std::vector<int>(18, -1));
  std::vector<double> identityPairs(18, 0.0);
  // In the paired form the values (1, 0) mean no turn, so the first of each pair starts at 1:
  // slots 3, 5 and 7, and the same plus nine. All zeros, right for angles, would not give the
  // identity checked below.
  for (unsigned int s : {3u, 5u, 7u, 12u, 14u, 16u}) identityPairs[s] = 1.0;
  EXPECT_EQ(std::vector<double>(six.GetValues(), six.GetValues() + 18), identityPairs);
  EXPECT_TRUE(six.CreateResultTransformation());
  six.SetTransformationMode();
  EXPECT_TRUE(*six.GetResultTransformation() == identityTransformation()) << "both elements start as the identity";
}

// SetParent answers the parent it replaces, so a caller can restore it; null detaches the set.
TEST(QNT3DCMRigidSet, ParentAndLinks) {
  QNT3DCMRigidSet child, parent, other;
  EXPECT_EQ(child.SetParent(&parent, nullptr), nullptr);
  EXPECT_EQ(child.SetParent(&other, nullptr), &parent);
  EXPECT_EQ(child.GetParent(), &other);
  EXPECT_EQ(child.GetNbConstraints(), 0u) << "no link list";
  EXPECT_EQ(child.GetConstraint(0), nullptr);
  EXPECT_EQ(child.SetParent(nullptr, nullptr), &other);
  EXPECT_EQ(child.GetParent(), nullptr);
}

TEST(QNT3DCMRigidSet, VariableNumbering) {
  QNT3DCMRigidSet set(1);
  // Numbers are given out of slot order on purpose, so that the two orders can be told apart
  // below.
  set.SetVariable(Slot(10), 0);
  set.SetVariable(Slot(3), 1);
  set.SetVariable(Slot(0), 2);
  // The shift moves a set's local numbers to its place in the whole x: local 0, 1 and 2 become 7,
  // 8 and 9, while unused slots must stay -1.
  set.AddShift(7);
  int out[18];
  EXPECT_EQ(set.GetVariablesIdx(out), 3u);
  EXPECT_EQ(out[10], 7);
  EXPECT_EQ(out[3], 8);
  EXPECT_EQ(out[0], 9);
  EXPECT_EQ(out[1], -1) << "only free slots shift";
  // GetVariablesIdx reads the slots whether or not the set is placed, but the parameter count and
  // GetVariables answer 0 until a result transformation exists, here with every output slot set to
  // -1.
  EXPECT_EQ(set.GetNbOfParameters(), 0u) << "not placed";
  EXPECT_EQ(set.GetVariables(out), 0u);
  EXPECT_EQ(std::vector<int>(out, out + 18), std::vector<int>(18, -1));
  set.CreateResultTransformation();
  EXPECT_EQ(set.GetNbOfParameters(), 3u);
  EXPECT_EQ(set.GetVariables(out), 3u);
  unsigned int n = 0;
  // Packs the numbers without gaps by rising slot: slots 0, 3 and 10 give 9, 8, 7, which is not
  // numeric order.
  set.GetPresentVariablesIdx(out, n);
  ASSERT_EQ(n, 3u);
  EXPECT_EQ(std::vector<int>(out, out + 3), (std::vector<int>{9, 8, 7})) << "slot order";
}

TEST(QNT3DCMRigidSet, ValuesComeFromX) {
  QNT3DCMRigidSet set(1);
  set.SetVariable(Slot(1), 0);
  set.SetVariable(Slot(12), 2);
  // Slot 1 reads x[0] and slot 12 reads x[2]; x[1] has no slot here and is ignored.
  double const x[3] = {5.0, 6.0, 7.0};
  set.SetValues(x);
  EXPECT_EQ(set.GetValues()[1], 5.0);
  EXPECT_EQ(set.GetValues()[12], 7.0);
  EXPECT_EQ(set.GetValues()[0], 0.0);
  // A null x leaves the earlier values in place instead of clearing them.
  set.SetValues(nullptr);
  EXPECT_EQ(set.GetValues()[12], 7.0);
}

// Derivatives are asked for by variable number but computed by slot, so the set must look the slot
// up first.
TEST(QNT3DCMRigidSet, DerivativeModesFindTheirSlots) {
  QNT3DCMRigidSet set(1);
  set.CreateResultTransformation();
  set.SetVariable(Slot(0), 4);
  // Variable 5 sits in slot 13, which is slot 4 of the second element, so the lookup has to search
  // past the first nine slots.
  set.SetVariable(Slot(13), 5);
  double const x[6] = {0, 0, 0, 0, 1.5, 0.4};
  set.SetValues(x);
  QNT3DTransformation expected;
  ASSERT_TRUE(set.SetDerivative(5));
  set.GetCanonicalTransformations().Derivation(set.GetConfiguration(), set.GetValues(), 13, expected);
  EXPECT_TRUE(*set.GetResultTransformation() == expected);
  // Variable 3 is in no slot. The answer is false, and the result holds the plain motion, so a
  // caller must use the return value to know that the derivative is zero.
  EXPECT_FALSE(set.SetDerivative(3));
  set.GetCanonicalTransformations().Transformation(set.GetConfiguration(), set.GetValues(), expected);
  EXPECT_TRUE(*set.GetResultTransformation() == expected) << "the motion itself when the variable is not here";
  ASSERT_TRUE(set.SetSecondDerivative(5, 5));
  set.GetCanonicalTransformations().SecondDerivation(set.GetConfiguration(), set.GetValues(), 13, 13, expected);
  EXPECT_TRUE(*set.GetResultTransformation() == expected);
  // One unknown variable of the two is enough for false, and the zero flag stays clear: the result
  // itself does not say that the derivative vanishes.
  EXPECT_FALSE(set.SetSecondDerivative(5, 3));
  EXPECT_EQ(set.GetResultTransformation()->getZero(), 0);
}

TEST(QNT3DCMRigidSet, AdjustmentsOnlyForASingleTransformation) {
  QNT3DTransformation const L = motion(0.1, 0.2, 0.3, 1, 2, 3), R = motion(-0.4, 0.5, 0.6, 0, 1, 0);
  QNT3DCMRigidSet set(1);
  // With two elements the call changes nothing and reports nothing, so the list must be cut to one
  // before adjustments are set.
  set.SetAdjustments(&L, &R);
  EXPECT_FALSE(set.GetCanonicalTransformations().transformation(0)->hasLeftAdjustment()) << "a list of two";
  set.GetCanonicalTransformations().reallocate(1);
  set.SetAdjustments(&L, &R);
  EXPECT_TRUE(set.GetCanonicalTransformations().transformation(0)->getLeftAdjustment() == L);
  EXPECT_TRUE(set.GetCanonicalTransformations().transformation(0)->getRightAdjustment() == R);
  // A null adjustment removes the one stored before.
  set.SetAdjustments(nullptr, &R);
  EXPECT_FALSE(set.GetCanonicalTransformations().transformation(0)->hasLeftAdjustment());
}

TEST(QNT3DCMRigidSet, FreeBodyInBothForms) {
  struct Case {
    unsigned char sixVars;
    std::vector<unsigned int> slots;
  };
  // Three translations plus three angles, or plus three pairs of values: six or nine slots.
  Case const cases[] = {{1, {0, 1, 2, 3, 4, 5}}, {0, {0, 1, 2, 3, 4, 5, 6, 7, 8}}};
  for (Case const& c : cases) {
    QNT3DCMRigidSet set(c.sixVars);
    QNT3DTransformation const L = motion(0.1, 0.2, 0.3, 1, 2, 3);
    set.GetCanonicalTransformations().transformation(0)->setLeftAdjustment(&L);
    // What a placement may have marked before giving up, in the second transformation too.
    set.SetVariable(Slot(3), 0);
    // Slots 12 and 17 belong to the element that freeAllVariables drops; numbers left there would
    // still be counted as variables.
    set.SetVariable(Slot(12), 1);
    set.SetVariable(Slot(17), 2);
    set.freeAllVariables();
    EXPECT_EQ(set.GetCanonicalTransformations().size(), 1u);
    EXPECT_FALSE(set.GetCanonicalTransformations().transformation(0)->hasLeftAdjustment());
    EXPECT_EQ(slotsOf(set), freed(c.slots)) << "exactly the free body's slots";
  }
}

TEST(QNT3DCMRigidSet, ParametersOfAMotion) {
  QNT3DTransformation const M = motion(0.4, -0.2, 1.3, 3, -1, 2);
  QNT3DCMRigidSet set(1);
  double p[18];
  // Fills the array with 9 so that the zeroing is visible even when the call answers false.
  for (double& v : p) v = 9.0;
  EXPECT_FALSE(set.parametersByTransformation(M, p)) << "a list of two";
  EXPECT_EQ(std::vector<double>(p, p + 18), std::vector<double>(18, 0.0)) << "zeroed first";
  set.freeAllVariables();
  ASSERT_TRUE(set.parametersByTransformation(M, p));
  // The motion helper takes angles first and translation last, while the slots hold translation
  // first: 3 lands in slot 0 and the angle 0.4 in slot 3.
  EXPECT_EQ(p[0], 3.0);
  EXPECT_NEAR(p[3], 0.4, 1e-12);
  EXPECT_NEAR(p[4], -0.2, 1e-12);
  EXPECT_NEAR(p[5], 1.3, 1e-12);
  EXPECT_EQ(set.parameterType(5), CT::typeAngle);
  EXPECT_TRUE(set.isParameterRotational(4));
  // Freeing the body left one element, so slot 9 and beyond no longer name a parameter.
  EXPECT_EQ(set.parameterType(9), CT::typeInvalid) << "a list of one";
}

TEST(QNT3DCMRigidSet, TransformationWithoutTree) {
  QNT3DCMRigidSet set(1);
  double const x[6] = {1, 2, 3, 0.1, 0.2, 0.3};
  // Without a result transformation x is not used and the set counts as unmoved.
  EXPECT_TRUE(set.GetTransformation(x, 0) == identityTransformation()) << "not placed";
  set.CreateResultTransformation();
  set.freeAllVariables();
  QNT3DTransformation const local = set.GetTransformation(x, 0);
  EXPECT_TRUE(TransformationNear(local, motion(0.1, 0.2, 0.3, 1, 2, 3), 1e-15));
  // Fixing wins over the free variables: they are still numbered, but x no longer moves the set.
  set.SetFixed(1);
  EXPECT_TRUE(set.GetTransformation(x, 1) == identityTransformation());
}

TEST(QNT3DCMRigidSet, AbsoluteTransformation) {
  QNT3DCMRigidSet parent(1), child(1);
  // The first six values are the parent's (1 along x, 0.5 about z), the last six the child's (2
  // along y, 0.3 about x).
  double const x[12] = {1, 0, 0, 0, 0, 0.5, 0, 2, 0, 0.3, 0, 0};
  for (QNT3DCMRigidSet* s : {&parent, &child}) {
    s->CreateResultTransformation();
    s->freeAllVariables();
  }
  // Both sets number their own variables from 0, so without the shift the child would read the
  // parent's values.
  child.AddShift(6);
  child.SetParent(&parent, nullptr);
  EXPECT_FALSE(child.CalculateTransformationToRS(x)) << "no absolute transformation";
  parent.CreateTransformationToRS();
  child.CreateTransformationToRS();
  parent.CreateInverseTransformationToRS();
  // The parent goes first because the child multiplies the parent's stored motion by its own; in
  // the other order it would use an outdated one.
  ASSERT_TRUE(parent.CalculateTransformationToRS(x));
  ASSERT_TRUE(child.CalculateTransformationToRS(x));
  QNT3DTransformation const Mp = motion(0, 0, 0.5, 1, 0, 0), Tc = motion(0.3, 0, 0, 0, 2, 0);
  EXPECT_TRUE(TransformationNear(*child.GetTransformationToRS(), Mp * Tc, 1e-15));
  EXPECT_TRUE(TransformationNear(*parent.GetInverseTransformationToRS() * Mp, identityTransformation(), 1e-15));
  EXPECT_TRUE(child.GetTransformation(nullptr, 0) == *child.GetTransformationToRS()) << "stored, x unused";

  parent.SetFixed(1);
  EXPECT_TRUE(parent.CalculateTransformationToRS(nullptr)) << "a fixed set succeeds at once";
  // The parent's part of x still holds a move, yet the child's result is its own motion alone.
  ASSERT_TRUE(child.CalculateTransformationToRS(x));
  EXPECT_TRUE(TransformationNear(*child.GetTransformationToRS(), Tc, 1e-15)) << "a fixed parent adds nothing";

  // A singular motion has no inverse.
  QNT3DTransformation* flat = new QNT3DTransformation();
  flat->setMatrix(QNT3x3Matrix(0.0), 0);
  // The set must be free again, since a fixed one succeeds without calculating anything.
  parent.SetFixed(0);
  parent.SetTransformationToRS(flat);
  // The set keeps the given pointer itself, not a copy.
  EXPECT_EQ(parent.GetTransformationToRS(), flat);
  // A zero matrix in the left adjustment makes the recalculated motion singular, and this set was
  // given an inverse to keep up to date, so the calculation answers false.
  parent.GetCanonicalTransformations().transformation(0)->leftAdjustment()->setMatrix(QNT3x3Matrix(0.0), 0);
  EXPECT_FALSE(parent.CalculateTransformationToRS(x));
}

// CalcTransformation: frames onto frames; "none" keeps the motion and clears only the zero flag.
TEST(QNT3DCMRigidSetAdjustment, FramesOntoFrames) {
  QNT3DTolerances const tol;
  Math3Point const p2(1, 2, 3);
  Math3Vector const dir2(0, 0.6, 0.8);
  QNT3DTransformation T = motion(0.4, 0.2, 0.1, 7, 8, 9);
  // The flag is set beforehand so that the check shows it being cleared.
  T.setZero(1);
  CalcTransformation(T, DIRECTION_ROTATION, zeroPoint, xUnitVector, p2, dir2, tol);
  EXPECT_EQ(0, T.getZero());
  EXPECT_TRUE(patterntest::PointNear(T * zeroPoint, p2, 1e-12));
  EXPECT_NEAR(0.0, (T * xUnitVector - dir2).getNorm(), 1e-12);

  QNT3DTransformation U = motion(0.4, 0.2, 0.1, 7, 8, 9), kept = U;
  U.setZero(1);
  CalcTransformation(U, DIRECTION_NONE, zeroPoint, xUnitVector, p2, dir2, tol);
  EXPECT_EQ(0, U.getZero());
  EXPECT_TRUE(U == kept);

  // Translation uses the points and ignores the directions: (1, 2, 3) minus (1, 1, 1) gives (0, 1,
  // 2), and the turn U held before is replaced by the identity matrix.
  CalcTransformation(U, DIRECTION_TRANSLATION, Math3Point(1, 1, 1), xUnitVector, p2, dir2, tol);
  EXPECT_TRUE(U.isMatrixIdentical());
  EXPECT_TRUE(U.getVector() == Math3Vector(0, 1, 2));

  // The right adjustment undoes the left one.
  QNT3DTransformation L, R;
  CalcLeftAdjustment(L, 6, p2, dir2, tol);
  CalcRightAdjustment(R, 6, p2, dir2, tol);
  EXPECT_TRUE(TransformationNear(L * R, QNT3DTransformation(), 1e-12));

  EXPECT_EQ(DIRECTION_TRANSLATION, dofToDirectionType(3));
  EXPECT_EQ(DIRECTION_ROTATION, dofToDirectionType(6));
  // Counts other than 3 and 6 tried here, 0 and 5, ask for no adjustment.
  EXPECT_EQ(DIRECTION_NONE, dofToDirectionType(0));
  EXPECT_EQ(DIRECTION_NONE, dofToDirectionType(5));
}

// Placement of set 1 of a geometry of three sets.
class CreateTransformationTest : public ::testing::Test {
protected:
  // Set 1 holds one fixed object of the kind (its geometry set fixed, as object fixation reads it).
  unsigned int anchorOn(patterntest::Kind kind, Math3Point const& p, Math3Vector const& v, unsigned char sixVars = 1) {
    unsigned int const o = bench.add(kind, 1, p, v);
    // This fixes the geometry's set, not the one being placed; fixing that one would end the
    // placement early without a transformation.
    bench.geometry().getRigidSet(1)->setFixed(1);
    placement.child().SetModelisation(sixVars);
    placement.child().SetNumberFixedObjects(1);
    return o;
  }
  Math3Point moved(Math3Point const& p, std::vector<double> const& x) {
    return patterntest::motionAt(placement.child(), x) * p;
  }

  // The bench must be declared before the placement, which is built from it.
  patterntest::Bench bench{3};
  patterntest::Placement placement{bench, 3};
};

TEST_F(CreateTransformationTest, SetsThatDoNotHangOnAParent) {
  QNT3DCMRigidSet& set = placement.child();
  EXPECT_EQ(QNT3D_ERROR, set.CreateTransformation(nullptr, nullptr));

  set.SetFixed(1);
  EXPECT_EQ(QNT3D_OK, set.CreateTransformation(&bench.geometry(), nullptr));
  EXPECT_EQ(nullptr, set.GetResultTransformation());
  EXPECT_EQ(0u, set.GetNbOfParameters());
  set.SetFixed(0);

  set.SetNumberFixedObjects(2);
  // A parent is given so that the null below proves CreateTransformation detached the set; two
  // fixed objects leave it no motion at all.
  set.SetParent(&placement.set(0), nullptr);
  EXPECT_EQ(QNT3D_OK, set.CreateTransformation(&bench.geometry(), nullptr));
  EXPECT_EQ(nullptr, set.GetParent());
  EXPECT_EQ(nullptr, set.GetResultTransformation());
  EXPECT_EQ(0u, set.GetNbOfParameters());
  set.SetNumberFixedObjects(0);

  // A root moves as a free body.
  for (unsigned char six : {1, 0}) {
    set.SetModelisation(six);
    EXPECT_EQ(QNT3D_OK, set.CreateTransformation(&bench.geometry(), nullptr));
    ASSERT_NE(nullptr, set.GetResultTransformation());
    EXPECT_EQ(six ? 6u : 9u, set.GetNbOfParameters());
  }
}

// The set turns about its fixed point, which stays where it is.
TEST_F(CreateTransformationTest, AroundOneFixedPoint) {
  Math3Point const p(1, 2, 3);
  anchorOn(patterntest::POINT, p, Math3Vector(0, 0, 0));
  EXPECT_EQ(QNT3D_OK, placement.child().CreateTransformation(&bench.geometry(), nullptr));
  EXPECT_EQ(nullptr, placement.child().GetParent());
  EXPECT_EQ(freed({3, 4, 5}), slotsOf(placement.child()));
  for (std::vector<double> const& x : patterntest::someValues(3))
    EXPECT_TRUE(patterntest::PointNear(moved(p, x), p, 1e-12));
  // The origin has to move, otherwise a set that stood still would pass the checks above.
  EXPECT_GT((moved(Math3Point(0, 0, 0), {0.5, 0.2, 0.1}) - Math3Point(0, 0, 0)).getNorm(), 0.1);
}

// Slot 0 slides the set along its fixed line, slot 3 turns it about the line.
TEST_F(CreateTransformationTest, AlongOneFixedLine) {
  Math3Point const q(1, 1, 0);
  Math3Vector const v(0, 0.6, 0.8);
  anchorOn(patterntest::LINE, q, v);
  EXPECT_EQ(QNT3D_OK, placement.child().CreateTransformation(&bench.geometry(), nullptr));
  // The list is in variable order: x[0] is the turn in slot 3 and x[1] the slide in slot 0, hence
  // {0.0, 2.0} below slides by 2 along the line.
  EXPECT_EQ(freed({3, 0}), slotsOf(placement.child()));
  EXPECT_TRUE(patterntest::PointNear(moved(q, {0.0, 2.0}), q + 2.0 * v, 1e-12));
  Math3Point const off(3, 0, 0);
  Math3Point const turned = moved(off, {1.0, 0.0});
  // A turn about the line keeps a point's distance from it; the next check makes sure the point
  // moved, and the last one that points on the line did not.
  EXPECT_NEAR(QNT3DCalcPointLineDistance(off, q, v), QNT3DCalcPointLineDistance(turned, q, v), 1e-12);
  EXPECT_GT((turned - off).getNorm(), 0.1);
  EXPECT_TRUE(patterntest::PointNear(moved(q + 3.0 * v, {1.0, 0.0}), q + 3.0 * v, 1e-12));

  placement.child().SetModelisation(0);
  EXPECT_EQ(QNT3D_OK, placement.child().CreateTransformation(&bench.geometry(), nullptr));
  // The paired form spends two variables, slots 3 and 4, on the one turn.
  EXPECT_EQ(freed({3, 4, 0}), slotsOf(placement.child()));
}

TEST_F(CreateTransformationTest, OneFixedCircleHoldsTheSetStill) {
  anchorOn(patterntest::CIRCLE, Math3Point(1, 1, 1), Math3Vector(0, 0, 1));
  EXPECT_EQ(QNT3D_OK, placement.child().CreateTransformation(&bench.geometry(), nullptr));
  EXPECT_EQ(0u, placement.child().GetNbOfParameters());
  EXPECT_TRUE(TransformationNear(patterntest::motionAt(placement.child(), {}), QNT3DTransformation(), 1e-12));
}

// One fixed object counted, none found in the geometry.
TEST_F(CreateTransformationTest, AnAnchoredSetWithoutItsFixedObjectFails) {
  anchorOn(patterntest::POINT, Math3Point(1, 2, 3), Math3Vector(0, 0, 0));
  // Takes back the fixing done by anchorOn while the count still says one, so the search for the
  // fixed object comes up empty.
  bench.geometry().getRigidSet(1)->setFixed(0);
  EXPECT_EQ(QNT3D_ERROR, placement.child().CreateTransformation(&bench.geometry(), nullptr));
}

// Links that cannot be used: an error detaches the set; an unknown or refused link frees it.
TEST_F(CreateTransformationTest, LinksThatPlaceNothing) {
  typedef QNT3DGeomConstraint C;
  unsigned int const a = bench.add(patterntest::POINT, 1, Math3Point(0, 0, 0));
  unsigned int const b = bench.add(patterntest::POINT, 0, Math3Point(1, 0, 0));
  unsigned int const elsewhere = bench.add(patterntest::POINT, 2, Math3Point(2, 0, 0));
  unsigned int const pa = bench.add(patterntest::PLANE, 1, Math3Point(0, 0, 0), Math3Vector(0, 0, 1));
  unsigned int const pb = bench.add(patterntest::PLANE, 0, Math3Point(0, 0, 1), Math3Vector(0, 0, 1));
  QNT3DGeomIntConstraint const* const coincidence = bench.constrain(C::CON_POINT_POINT_COINCIDENCE, a, b);
  QNT3DGeomIntConstraint const* const third = bench.constrain(C::CON_POINT_POINT_COINCIDENCE, a, elsewhere);
  QNT3DGeomIntConstraint const* const distance = bench.constrain(C::CON_POINT_POINT_DISTANCE, a, b);
  // Both planes on the normal's side of each other, yet facing the same way: contradictory.
  QNT3DGeomIntConstraint const* const planes =
      bench.constrainWith(C::CON_PLANE_PLANE_DISTANCE, pa, pb, 2, 2, 2, 1.0);

  // This constraint leads to set 2, not to the parent set 0.
  EXPECT_EQ(QNT3D_ERROR, placement.place({third}));
  EXPECT_EQ(nullptr, placement.child().GetParent());
  // A later link to a third set is refused as well, and the set is freed.
  EXPECT_EQ(QNT3D_ERROR, placement.place({coincidence, third}));
  EXPECT_EQ(nullptr, placement.child().GetParent());
  EXPECT_EQ(6u, placement.child().GetNbOfParameters());
  EXPECT_EQ(QNT3D_ERROR, placement.placeWith({coincidence}, 1, nullptr));
  EXPECT_EQ(nullptr, placement.child().GetParent());
  // No pattern: free, and no error.
  EXPECT_EQ(QNT3D_OK, placement.place({distance}));
  EXPECT_EQ(nullptr, placement.child().GetParent());
  EXPECT_EQ(freed({0, 1, 2, 3, 4, 5}), slotsOf(placement.child()));
  // A link whose constraints contradict each other: refused, and the set is freed.
  EXPECT_EQ(QNT3D_INCONSISTENT, placement.place({planes}));
  EXPECT_EQ(nullptr, placement.child().GetParent());
  EXPECT_EQ(freed({0, 1, 2, 3, 4, 5}), slotsOf(placement.child()));
  // A known prefix places; the distance after it gives its own equations.
  EXPECT_EQ(QNT3D_OK, placement.place({distance, coincidence}));
  EXPECT_EQ(&placement.set(0), placement.child().GetParent());
  EXPECT_EQ(1u, placement.child().GetNbConstraints());
  EXPECT_EQ(coincidence, placement.child().GetConstraint(0));
}

}  // namespace
