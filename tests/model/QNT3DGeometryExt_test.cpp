/*
 * Exercises the conversion of an external geometry into an internal one, together with copying and
 * the adding of constraints. The tests build rigid sets, points, variables and constraints in
 * geometry_, run getCMGeometry, then compare what landed in the target with the indices and status
 * recorded on the external side. A constraint whose geometry cannot change is settled during
 * conversion with status 12 or 2 and gets no internal counterpart; status 0 with an internal index
 * means it was converted. When no rigid set is fixed, the conversion picks one itself unless it
 * runs for moving or diagnostics.
 */
#include "model/QNT3DGeometryExt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "GeometryTestConstraints.h"
#include "context/QNT3DContextOptions.h"
#include "model/QNT3DBlackBox.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DIntVariable.h"

namespace {

// Three rigid sets; points p0 (0,0,0) and p1 (3,0,0) in set 0, p2 (0,4,0) in set 1 and
// p3 (0,4,5) in set 2.
class ExternalGeometry : public ::testing::Test {
protected:
  // The sets must exist before the points, which name their set by index. The coordinates give
  // distances that the tests rely on: p0 to p1 is 3, p2 to p3 is 5, and p1 to p2 is 5.
  void SetUp() override {
    for (int i = 0; i < 3; ++i) geometry_.addRigidSet();
    addPoint(0, Math3Point(0.0, 0.0, 0.0));
    addPoint(0, Math3Point(3.0, 0.0, 0.0));
    addPoint(1, Math3Point(0.0, 4.0, 0.0));
    addPoint(2, Math3Point(0.0, 4.0, 5.0));
  }

  QNT3DGeomObject* addPoint(unsigned int r, Math3Point const& p) {
    double const parameters[3] = {p.getX(), p.getY(), p.getZ()};
    return geometry_.addObject(QNT3DGeomObject::OBJ_EXT_POINT, r, parameters, nullptr);
  }
  // Here a, b and axis are object indices, with -1 for no axis. The static_cast relies on
  // TestGeometryExt building a TestExtDistance for CON_DISTANCE; with another class behind the
  // pointer, using the result would be undefined behaviour.
  TestExtDistance* distance(unsigned int a, unsigned int b, double value, int axis = -1) {
    double const parameters[2] = {value, 0.0};
    return static_cast<TestExtDistance*>(
        geometry_.addConstraint(QNT3DGeomConstraint::CON_DISTANCE, a, b, 0, 0, 0, 0, 0, axis, parameters, 0));
  }
  int convert(unsigned char forMoving = 0, unsigned char forDiagnostics = 0) {
    return geometry_.getCMGeometry(target_, forMoving, forDiagnostics);
  }
  // The positions of the target's fixed rigid sets, as a bit mask.
  unsigned int fixedSets() const {
    unsigned int mask = 0;
    for (unsigned int i = 0; i < target_.getNbOfRigidSets(); ++i)
      if (target_.getRigidSet(i)->isFixed()) mask |= 1u << i;
    return mask;
  }

  // Members are initialised in declaration order, and geometry_ and target_ take options_ and
  // tolerances_ in their initialisers, so those two must stay first.
  QNT3DContextOptions options_;
  QNT3DTolerances tolerances_{1e-4, 1e-6};
  TestGeometryExt geometry_{tolerances_, options_};
  QNT3DGeometryCM target_{QNT3DTolerances(), options_};
};

TEST_F(ExternalGeometry, ConvertsSetsVariablesAndObjectsAndRecordsTheirIndices) {
  geometry_.getRigidSet(1)->setFixed(1);
  geometry_.getRigidSet(2)->setNumberFixedObjects(3);
  geometry_.getRigidSet(0)->setName("body");
  QNT3DIntVariable* v = geometry_.addVariable(1.5, 1);
  v->setName("width");
  ASSERT_EQ(convert(), 1);

  ASSERT_EQ(target_.getNbOfRigidSets(), 3u);
  EXPECT_EQ(target_.getRigidSet(0)->name(), "body");
  // Mask 6 is 2 + 4, so sets 1 and 2. An automatic choice on top of these would have added a
  // further bit.
  EXPECT_EQ(fixedSets(), 6u);  // set 2 for its three fixed objects; no automatic choice
  EXPECT_EQ(target_.getRigidSet(2)->getNumberFixedObjects(), 3u);
  ASSERT_EQ(target_.getNbOfVariables(), 1u);
  EXPECT_EQ(target_.getVariable(0)->name(), "width");
  EXPECT_EQ(target_.getVariable(0)->value(), 1.5);
  EXPECT_TRUE(target_.getVariable(0)->isFixed());
  ASSERT_EQ(target_.getNbOfObjects(), 4u);
  // Objects keep their order, so external index i is also internal index i. Rigid sets are
  // compared by pointer, which proves that an internal point refers to the target's own set and
  // not to the source's.
  for (unsigned int i = 0; i < 4; ++i) {
    QNT3DGeomExtObject const* object = geometry_.getObjectExt(i);
    ASSERT_EQ(object->idxInternal(), static_cast<int>(i));
    QNT3DGeomIntObject const* internal = target_.getObjectInt(i);
    EXPECT_EQ(internal->type(), QNT3DGeomObject::OBJ_INT_POINT);
    EXPECT_EQ(internal->point(), object->point());
    EXPECT_EQ(internal->getRigidSet(), target_.getRigidSet(static_cast<unsigned int>(object->idxRigidSet())));
  }
  // target_ was built with default tolerances, so finding 1e-4 here shows that the conversion
  // hands over those of the source.
  EXPECT_EQ(target_.getLinearTolerance(), 1e-4);
}

TEST_F(ExternalGeometry, ConstraintsInsideOneBodyAreSettledWithTheirStatus) {
  geometry_.getRigidSet(1)->setFixed(1);
  geometry_.getRigidSet(2)->setFixed(1);
  struct Case {
    unsigned int a, b;
    int axis;
    double value;
    unsigned int status;  // 0: converted
  };
  // Set 0 is the one free set in this test. A row is settled when its arguments, and its axis if
  // it has one, cannot move against each other: all in one set, or all in fixed sets. The second
  // row is off by 5e-5, below the linear tolerance of 1e-4, and still gets 12; the third is off by
  // 1 and gets 2. In the fifth row both points are fixed, but axis p0 lies in free set 0, so the
  // constraint must be converted.
  Case const cases[] = {
      {0, 1, -1, 3.0, 12},         // one set, satisfied
      {0, 1, -1, 3.0 + 5e-5, 12},  // within the tolerance
      {0, 1, -1, 2.0, 2},          // one set, violated
      {2, 3, -1, 5.0, 12},         // two fixed sets
      {2, 3, 0, 5.0, 0},           // axis on a free set
      {0, 1, 1, 3.0, 12},          // axis in the same set
      {0, 1, 2, 3.0, 0},           // axis in another, free set
      {1, 2, -1, 5.0, 0},          // a free set and a fixed one
  };
  for (Case const& k : cases) distance(k.a, k.b, k.value, k.axis);
  ASSERT_EQ(convert(), 1);
  // One violated row, 2.0 against a real distance of 3, is enough to flag the target, although the
  // conversion itself still returns 1.
  EXPECT_EQ(target_.isInconsistent(), 1);
  int converted = 0;
  for (unsigned int i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    QNT3DGeomExtConstraint const* c = geometry_.getConstraintExt(i);
    EXPECT_EQ(c->status(), cases[i].status) << "constraint " << i;
    if (cases[i].status != 0) {
      EXPECT_EQ(c->idxInternal(), -1) << "constraint " << i;
      continue;
    }
    // Internal indices count the converted constraints alone: rows 4, 6 and 7, counted from 0,
    // become 0, 1 and 2.
    ASSERT_EQ(c->idxInternal(), converted) << "constraint " << i;
    QNT3DGeomIntConstraint const* internal = target_.getConstraintInt(static_cast<unsigned int>(converted++));
    EXPECT_EQ(internal->getArg(0), target_.getObject(cases[i].a));
    EXPECT_EQ(internal->idxAxis(), cases[i].axis);
    // With axis -1 the cast yields the largest unsigned value, so for that row the check relies on
    // getObject answering an index out of range with the same pointer that axis() gives for no
    // axis.
    EXPECT_EQ(internal->axis(), target_.getObject(static_cast<unsigned int>(cases[i].axis)));
  }
  EXPECT_EQ(target_.getNbOfConstraints(), static_cast<unsigned int>(converted));
}

TEST_F(ExternalGeometry, AViolationInsideOneBodyAloneMarksTheTargetInconsistent) {
  distance(0, 1, 3.0);
  ASSERT_EQ(convert(), 1);
  EXPECT_EQ(target_.isInconsistent(), 0);
  distance(0, 1, 2.0);
  // The second conversion gets a fresh target, since target_ already holds the result of the
  // first.
  QNT3DGeometryCM second(QNT3DTolerances(), options_);
  ASSERT_EQ(geometry_.getCMGeometry(second, 0, 0), 1);
  EXPECT_EQ(second.isInconsistent(), 1);
  EXPECT_EQ(second.getNbOfConstraints(), 0u);
}

TEST_F(ExternalGeometry, AConstraintWithAVariableIsConvertedAndBound) {
  // Variable 0 is a decoy: binding to it instead of variable 1 would leave a target distance of 9
  // and show up in the discrepancy below.
  geometry_.addVariable(9.0, 0);
  geometry_.addVariable(3.0, 0);
  TestExtDistance* c = distance(0, 1, 0.0);
  // Both points lie in set 0, so without the variable this constraint would be settled in place. A
  // bound variable keeps it open even though its present value, 3, already fits.
  c->setVariable(0, geometry_.getVariable(1));
  ASSERT_EQ(convert(), 1);
  ASSERT_EQ(c->idxInternal(), 0);
  EXPECT_EQ(c->status(), 0u);
  QNT3DGeomIntConstraint const* internal = target_.getConstraintInt(0);
  EXPECT_EQ(internal->getVariable(0), target_.getVariable(1));
  EXPECT_NEAR(internal->calcDiscrepancy(tolerances_), 0.0, 1e-9);
}

// A curve or surface has no free parameter of its own; its black box still makes the contact
// point move, so a constraint on it is never settled from the present geometry.
TEST_F(ExternalGeometry, AConstraintOnACurveOrSurfaceIsConvertedInsideOneBody) {
  // The last constructor argument is 0 for the curve's box and 1 for the surface's. Conversion
  // does not need the null pointers passed here to be real functions.
  QNT3DBlackBox curveBox(nullptr, nullptr, nullptr, 0);
  QNT3DBlackBox surfaceBox(nullptr, nullptr, nullptr, 1);
  QNT3DGeomObject* curve = geometry_.addObject(QNT3DGeomObject::OBJ_EXT_CURVE, 0, nullptr, &curveBox);
  QNT3DGeomObject* surface = geometry_.addObject(QNT3DGeomObject::OBJ_EXT_SURFACE, 0, nullptr, &surfaceBox);
  ASSERT_NE(curve, nullptr);
  ASSERT_NE(surface, nullptr);
  // Points 0 and 1 share set 0 with the curve and the surface, so the rule for constraints inside
  // one body would otherwise apply and leave idxInternal at -1.
  TestExtDistance* onCurve = distance(0, static_cast<unsigned int>(curve->idx()), 0.0);
  TestExtDistance* onSurface = distance(static_cast<unsigned int>(surface->idx()), 1, 3.0);
  ASSERT_EQ(convert(), 1);
  EXPECT_EQ(onCurve->status(), 0u);
  EXPECT_EQ(onCurve->idxInternal(), 0);
  EXPECT_EQ(onSurface->idxInternal(), 1);
  ASSERT_NE(target_.getObject(static_cast<unsigned int>(curve->idx()))->blackBox(), nullptr);
}

TEST_F(ExternalGeometry, AnInconsistentInternalConstraintMarksBothAndTheTarget) {
  // p1 and p2 belong to different sets, so the constraint reaches the internal geometry, where the
  // flag makes its counterpart inconsistent.
  TestExtDistance* c = distance(1, 2, 1.0);
  c->internalInconsistent = true;
  ASSERT_EQ(convert(), 1);
  EXPECT_EQ(target_.isInconsistent(), 1);
  EXPECT_EQ(c->status(), 2u);
  EXPECT_EQ(target_.getConstraintInt(0)->status(), 2u);
}

TEST_F(ExternalGeometry, ConversionFailsForAnArgumentOutsideEveryRigidSet) {
  // p2 stays in the geometry and keeps its index; it merely no longer belongs to a set, so there
  // is no answer to which body the constraint acts on.
  geometry_.getObject(2)->setRigidSet(nullptr);
  distance(0, 2, 1.0);
  EXPECT_EQ(convert(), 0);
}

TEST_F(ExternalGeometry, ConversionFailsForAConstraintWithoutInternalCounterpart) {
  // p0 and p2 lie in different free sets. Inside one body the constraint could be settled without
  // asking for a counterpart, and the refusal would go unnoticed.
  distance(0, 2, 1.0)->convertible = false;
  EXPECT_EQ(convert(), 0);
}

TEST_F(ExternalGeometry, WithNothingFixedTheBusiestRigidSetIsFixed) {
  struct Link {
    unsigned int a, b;
  };
  struct Case {
    Link links[3];
    int count;
    unsigned char forMoving, forDiagnostics;
    unsigned int fixed;  // mask
  };
  // Links name points, while the counts are per rigid set: p0 is in set 0, p2 in set 1 and p3 in
  // set 2. In the first row set 1 takes part in all three links, hence mask 2. A tie goes to the
  // lowest index, as in the second row, where sets 0 and 1 both have 2.
  Case const cases[] = {
      {{{0, 2}, {2, 3}, {2, 3}}, 3, 0, 0, 2},  // counts 1, 3, 2
      {{{0, 2}, {1, 2}, {0, 0}}, 2, 0, 0, 1},  // counts 2, 2, 0: the first
      {{{0, 0}, {0, 0}, {0, 0}}, 0, 0, 0, 1},  // no links: set 0
      {{{0, 2}, {2, 3}, {2, 3}}, 3, 0, 1, 0},  // diagnostics choose nothing
      {{{0, 2}, {2, 3}, {2, 3}}, 3, 1, 0, 0},  // nor does moving
  };
  // A new geometry is built for each row because constraints left from an earlier row would add to
  // the counts.
  for (Case const& k : cases) {
    TestGeometryExt g(tolerances_, options_);
    for (int i = 0; i < 3; ++i) g.addRigidSet();
    for (unsigned int i = 0; i < geometry_.getNbOfObjects(); ++i) {
      double parameters[3];
      geometry_.getObject(i)->point().getCoord(parameters);
      g.addObject(QNT3DGeomObject::OBJ_EXT_POINT, static_cast<unsigned int>(geometry_.getObject(i)->idxRigidSet()),
                  parameters, nullptr);
    }
    for (int l = 0; l < k.count; ++l)
      g.addConstraint(QNT3DGeomConstraint::CON_DISTANCE, k.links[l].a, k.links[l].b, 0, 0, 0, 0, 0, -1, nullptr, 0);
    QNT3DGeometryCM target(QNT3DTolerances(), options_);
    ASSERT_EQ(g.getCMGeometry(target, k.forMoving, k.forDiagnostics), 1);
    unsigned int mask = 0;
    for (unsigned int i = 0; i < target.getNbOfRigidSets(); ++i)
      if (target.getRigidSet(i)->isFixed()) mask |= 1u << i;
    EXPECT_EQ(mask, k.fixed) << "links " << k.count << " flags " << int(k.forMoving) << int(k.forDiagnostics);
  }
}

TEST_F(ExternalGeometry, AFixedRigidSetLeavesTheOthersFree) {
  // Set 2 holds just p3, which no constraint touches, while sets 0 and 1 have two links each. A
  // choice by count would therefore fix set 0 and change the mask.
  geometry_.getRigidSet(2)->setFixed(1);
  distance(0, 2, 1.0);
  distance(1, 2, 1.0);
  ASSERT_EQ(convert(), 1);
  EXPECT_EQ(fixedSets(), 4u);
}

TEST_F(ExternalGeometry, CopiesAreBoundToTheirOwnItems) {
  geometry_.addVariable(3.0, 0);
  TestExtDistance* c = distance(0, 1, 0.0, 2);
  c->setVariable(0, geometry_.getVariable(0));
  // The geometry is copied twice, by constructor and by clone(), and the intermediate is destroyed
  // before any check. A pointer still leading into it would dangle instead of passing unnoticed.
  std::unique_ptr<TestGeometryExt> source(new TestGeometryExt(geometry_));
  std::unique_ptr<QNTGeometry> clone(source->clone());
  source.reset();
  QNT3DGeometryExt& copy = static_cast<QNT3DGeometryExt&>(*clone);
  EXPECT_STREQ(copy.stype(), "QNT3DGeometryExt");
  ASSERT_EQ(copy.getNbOfObjects(), 4u);
  ASSERT_EQ(copy.getNbOfConstraints(), 1u);
  for (unsigned int i = 0; i < 4; ++i) {
    EXPECT_EQ(copy.getObject(i)->name(), geometry_.getObject(i)->name());
    EXPECT_EQ(copy.getObject(i)->getRigidSet(),
              copy.getRigidSet(static_cast<unsigned int>(geometry_.getObject(i)->idxRigidSet())));
  }
  QNT3DGeomConstraint const* copied = copy.getConstraint(0);
  EXPECT_EQ(copied->getArg(0), copy.getObject(0));
  EXPECT_EQ(copied->getArg(1), copy.getObject(1));
  EXPECT_EQ(copied->axis(), copy.getObject(2));
  EXPECT_EQ(copied->getVariable(0), copy.getVariable(0));
  // The result is 0 only if the copied variable, 3.0, is what the distance of 3 is measured
  // against; the constraint's own parameter is 0.0.
  EXPECT_NEAR(copy.calcDiscrepancy(0), 0.0, 1e-9);
  EXPECT_EQ(copy.getObjectExt(4), nullptr);
  EXPECT_EQ(copy.getConstraintExt(1), nullptr);
}

TEST_F(ExternalGeometry, WhiteBoxRefusesMissingOrUnknownVariables) {
  geometry_.addVariable(1.0, 0);
  geometry_.addVariable(2.0, 0);
  // The geometry holds variables 0 and 1, so index 2 names none, and a list of three must repeat
  // one.
  unsigned int const three[3] = {0, 1, 0};
  unsigned int const unknown[2] = {0, 2};
  QNTString const text("v1 - v2");
  EXPECT_EQ(geometry_.addWhiteBox(0, three, text), nullptr);
  EXPECT_EQ(geometry_.addWhiteBox(2, nullptr, text), nullptr);
  EXPECT_EQ(geometry_.addWhiteBox(3, three, text), nullptr);
  EXPECT_EQ(geometry_.addWhiteBox(2, unknown, text), nullptr);
  // A refused call must leave nothing behind in the constraint list.
  EXPECT_EQ(geometry_.getNbOfConstraints(), 0u);
}

TEST_F(ExternalGeometry, WhiteBoxOverExistingVariablesConvertsOntoTheInternalOnes) {
  geometry_.addVariable(3.0, 0);
  geometry_.addVariable(2.5, 0);
  geometry_.addVariable(1.0, 0);
  // The order is reversed on purpose: x0 is variable 2 (1.0) and x1 is variable 0 (3.0), so x0 -
  // x1 + 2 is 0. Swapping them would give 4.
  unsigned int const chosen[2] = {2, 0};
  QNT3DGeomExtConstraint* added = geometry_.addWhiteBox(2, chosen, QNTString("x0 - x1 + 2"));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->type(), QNT3DGeomConstraint::CON_WHITE_BOX_EQUATION);
  // The name ends in the class's instance counter, so it must be compared while this is still the
  // newest white box.
  EXPECT_EQ(added->name(), QNTString("wb") + QNTString(static_cast<unsigned int>(added->nObjects())));
  EXPECT_EQ(added->getVariableIdx(0), 2);
  EXPECT_EQ(added->getVariableIdx(1), 0);
  EXPECT_EQ(added->calcDiscrepancy(tolerances_), 0.0);
  ASSERT_EQ(convert(), 1);
  QNT3DGeomIntConstraint* internal = target_.getConstraintInt(static_cast<unsigned int>(added->idxInternal()));
  ASSERT_NE(internal, nullptr);
  EXPECT_EQ(internal->type(), QNT3DGeomConstraint::CON_EQUATION_INT);
  // Every variable of the equation, not only the first, is the internal geometry's.
  EXPECT_EQ(internal->getVariable(0), target_.getVariable(2));
  EXPECT_EQ(internal->getVariable(1), target_.getVariable(0));
}

TEST_F(ExternalGeometry, AddedConstraintsAreIndexedAndNamedByTheirClass) {
  TestExtDistance* first = distance(0, 1, 1.0);
  TestExtDistance* second = distance(1, 2, 1.0);
  EXPECT_EQ(first->idx(), 0);
  EXPECT_EQ(second->idx(), 1);
  EXPECT_EQ(second->name(), QNTString("di") + QNTString(static_cast<unsigned int>(second->nObjects())));
  EXPECT_EQ(geometry_.addConstraint(QNT3DGeomConstraint::CON_TANGENCY), nullptr);
  // p1 is an argument of both distances, so adding a constraint also registers it with its
  // objects.
  EXPECT_EQ(geometry_.getObjectExt(1)->getNbOfConstraints(), 2u);
}

}  // namespace
