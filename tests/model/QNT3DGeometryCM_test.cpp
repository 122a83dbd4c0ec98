/*
 * Checks the geometry that owns rigid sets, variables, internal objects and constraints, and the
 * links between them. Items refer to each other by pointer, so whenever a constraint or object
 * comes in from elsewhere, the geometry has to turn its links into pointers to its own items at
 * the same index, or clear them. Several tests destroy the source before reading the target, which
 * brings out links that still lead back. Further tests write a solution into the geometry, and
 * compare the memory taken by small, large and refilled geometries.
 */
#include "model/QNT3DGeometryCM.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "GeometryTestConstraints.h"
#include "context/QNT3DContextOptions.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DIntVariable.h"
#include "model/QNT3DObjIntPoint.h"
#include "solver/QNT3DSolution.h"
#include "support/CountedBytes.h"

namespace {

class InternalGeometry : public ::testing::Test {
protected:
  // Two rigid sets; points (0,0,0) and (3,0,0) in set 0, (0,4,0) in set 1; a distance of 3
  // between the first two with point 2 as axis and variable 0 bound.
  void SetUp() override {
    for (int i = 0; i < 2; ++i) source_->addRigidSet();
    addPoint(*source_, 0, Math3Point(0.0, 0.0, 0.0));
    addPoint(*source_, 0, Math3Point(3.0, 0.0, 0.0));
    addPoint(*source_, 1, Math3Point(0.0, 4.0, 0.0));
    source_->addVariable(3.0, 0);
    double const value[2] = {3.0, 0.0};
    constraint_ = static_cast<TestIntDistance*>(
        source_->addConstraint(QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, 0, 1, 0, 0, 0, 0, 0, 2, value, 0));
    // Binding the variable makes its value the wanted distance, so changing the variable later
    // changes the discrepancy.
    constraint_->setVariable(0, source_->getVariable(0));
  }

  static QNT3DGeomObject* addPoint(QNTGeometry& g, unsigned int r, Math3Point const& p) {
    double const parameters[3] = {p.getX(), p.getY(), p.getZ()};
    return g.addObject(QNT3DGeomObject::OBJ_INT_POINT, r, parameters, nullptr);
  }

  // Every binding of the constraint refers to the geometry's own items.
  static void expectBoundWithin(QNT3DGeometryCM const& g, QNT3DGeomIntConstraint const& c) {
    for (unsigned int k = 0; k < 2; ++k) EXPECT_EQ(c.getArg(k), g.getObject(static_cast<unsigned int>(c.getArgIdx(k))));
    EXPECT_EQ(c.axis(), g.getObject(static_cast<unsigned int>(c.idxAxis())));
    EXPECT_EQ(c.getVariable(0), g.getVariable(static_cast<unsigned int>(c.getVariableIdx(0))));
  }

  // Options and tolerances are declared ahead of the geometry because its initialiser uses them,
  // and because members are destroyed in reverse order, so the options outlive the geometry that
  // refers to them.
  QNT3DContextOptions options_;
  QNT3DTolerances tolerances_{1e-4, 1e-6};
  std::unique_ptr<TestGeometryCM> source_{new TestGeometryCM(tolerances_, options_)};
  // Owned by source_, so it must not be used after source_ is reset or emptied, unless SetUp has
  // assigned it again.
  TestIntDistance* constraint_ = nullptr;
};

TEST_F(InternalGeometry, CopyIsDeepAndOutlivesItsSource) {
  source_->setInconsistentFlag(1);
  QNT3DGeometryCM copy(*source_);
  EXPECT_EQ(copy.isInconsistent(), 1);
  ASSERT_EQ(copy.getNbOfRigidSets(), 2u);
  ASSERT_EQ(copy.getNbOfObjects(), 3u);
  ASSERT_EQ(copy.getNbOfConstraints(), 1u);
  ASSERT_EQ(copy.getNbOfVariables(), 1u);
  for (unsigned int i = 0; i < 3; ++i) {
    // The copy has objects of its own, each attached to the copy's rigid set at the same index and
    // not to the source's.
    EXPECT_NE(copy.getObject(i), source_->getObject(i));
    EXPECT_EQ(copy.getObject(i)->name(), source_->getObject(i)->name());
    EXPECT_EQ(copy.getObject(i)->getRigidSet(),
              copy.getRigidSet(static_cast<unsigned int>(source_->getObject(i)->idxRigidSet())));
  }
  // Two, not four: attaching the copied objects must not add to a count that was copied as well.
  EXPECT_EQ(copy.getRigidSet(0)->getNbOfObjects(), 2u);
  QNT3DGeomIntConstraint const* c = copy.getConstraintInt(0);
  EXPECT_EQ(c->name(), constraint_->name());
  EXPECT_EQ(c->idx(), 0);
  expectBoundWithin(copy, *c);

  // From here on a pointer left over from the source would dangle. The points are 3 apart and the
  // variable holds 3, so the discrepancy is 0.
  source_.reset();
  EXPECT_NEAR(copy.calcDiscrepancy(0), 0.0, 1e-9);
  copy.getVariable(0)->setValue(2.0);
  // The error is measured in tolerances: a distance of 3 against a wanted 2 is off by 1, and 1 /
  // 1e-4 is 1e4.
  EXPECT_NEAR(copy.calcDiscrepancy(0), 1e4, 1e-6);
}

TEST_F(InternalGeometry, AssignmentReplacesEverythingAndCloneKeepsTheClass) {
  TestGeometryCM other(QNT3DTolerances(), options_);
  other.addRigidSet();
  addPoint(other, 0, Math3Point(9.0, 9.0, 9.0));
  // The set and the object that the target held before must be gone, and the tolerances come over
  // as well.
  other = *source_;
  EXPECT_EQ(other.getNbOfRigidSets(), 2u);
  EXPECT_EQ(other.getNbOfObjects(), 3u);
  EXPECT_EQ(other.getLinearTolerance(), 1e-4);
  expectBoundWithin(other, *other.getConstraintInt(0));
  // Self-assignment must not empty the geometry before copying from it.
  other = other;
  EXPECT_EQ(other.getNbOfObjects(), 3u);

  std::unique_ptr<QNTGeometry> clone(source_->clone());
  EXPECT_STREQ(clone->stype(), "QNT3DGeometryCM");
  EXPECT_EQ(clone->getNbOfConstraints(), 1u);
}

TEST_F(InternalGeometry, AddedConstraintCopiesAreBoundByIndexAndNamed) {
  QNT3DGeometryCM target(tolerances_, options_);
  for (int i = 0; i < 2; ++i) target.addRigidSet();
  // The points differ from those of the source, and the target has as many, so the indices 0, 1
  // and 2 can be found again.
  for (int i = 0; i < 3; ++i) addPoint(target, 0, Math3Point(i, 0.0, 0.0));
  target.addVariable(1.0, 0);
  QNT3DGeomIntConstraint* copy = target.addConstraint(static_cast<QNT3DGeomIntConstraint const&>(*constraint_));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->idx(), 0);
  // The name is built from the number the copy reports, not taken over from the source constraint.
  EXPECT_EQ(copy->name(), QNTString("c") + QNTString(static_cast<unsigned int>(copy->nObjects())));
  EXPECT_EQ(copy->getArgIdx(1), 1);
  EXPECT_EQ(copy->idxAxis(), 2);
  expectBoundWithin(target, *copy);
  // Binding the copy counts on the target's point, as with a constraint made in place.
  EXPECT_EQ(target.getObjectInt(1)->getNbOfConstraints(), 1u);
}

// A copy into a geometry that lacks the items: each binding that cannot be rebound is cleared
// instead of keeping the source's pointers, which would dangle once the source goes.
TEST_F(InternalGeometry, BindingsThatCannotBeReboundAreCleared) {
  QNT3DGeometryCM target(tolerances_, options_);
  target.addRigidSet();
  // One point and no variable: of the constraint's links, just the first argument with index 0 has
  // a counterpart.
  addPoint(target, 0, Math3Point());
  QNT3DGeomIntConstraint* copy = target.addConstraint(static_cast<QNT3DGeomIntConstraint const&>(*constraint_));
  ASSERT_NE(copy, nullptr);
  source_.reset();
  EXPECT_EQ(copy->getArg(0), target.getObject(0));
  EXPECT_EQ(copy->getArg(1), nullptr);
  EXPECT_EQ(copy->getArgIdx(1), -1);
  EXPECT_EQ(copy->axis(), nullptr);
  EXPECT_EQ(copy->idxAxis(), -1);
  EXPECT_EQ(copy->getVariable(0), nullptr);
  // Losing the variable also takes it out of the count, so the constraint no longer claims to have
  // one.
  EXPECT_EQ(copy->getVarsCount(), 0u);
  EXPECT_EQ(copy->calcDiscrepancy(tolerances_), 2.0);
}

TEST_F(InternalGeometry, AdoptedItemsAreIndexedAndRebound) {
  QNT3DGeometryCM target(tolerances_, options_);
  target.addRigidSet();
  EXPECT_EQ(target.addObject(static_cast<QNT3DGeomIntObject*>(nullptr)), nullptr);
  EXPECT_EQ(target.addConstraint(static_cast<QNT3DGeomIntConstraint*>(nullptr)), nullptr);
  QNT3DObjIntPoint* point = new QNT3DObjIntPoint(options_);
  // The pointer itself is taken in, not a copy, and the test does not delete it: ownership passes
  // to the geometry.
  ASSERT_EQ(target.addObject(point), point);
  EXPECT_EQ(point->idx(), 0);
  TestIntDistance* adopted = new TestIntDistance(options_, 1.0);
  // The arguments belong to another geometry on purpose, with indices 2 and 0. The setter that
  // does not count keeps the source's points unchanged.
  adopted->setArgNoIncrementInObj(0, static_cast<QNT3DGeomIntObject*>(source_->getObject(2)));
  adopted->setArgNoIncrementInObj(1, static_cast<QNT3DGeomIntObject*>(source_->getObject(0)));
  ASSERT_EQ(target.addConstraint(static_cast<QNT3DGeomIntConstraint*>(adopted)), adopted);
  EXPECT_EQ(adopted->getArg(0), nullptr);  // index 2 names nothing here
  // Index 0 leads to the adopted point, although the argument was given as the source's object 0.
  EXPECT_EQ(adopted->getArg(1), point);
}

// The help-point passes are left out only while no constraint that keeps help points has come
// in, whichever way it came.
TEST_F(InternalGeometry, AConstraintThatKeepsHelpPointsIsNotedOnEveryWayIn) {
  // The fixture's constraint is switched to keep no help points, so it can fill a geometry without
  // setting the note. The other constraint keeps its default.
  constraint_->keeps = false;
  TestIntDistance keeping(options_, 1.0);
  // Builds a fresh geometry for each way, since the note left by one way would hide a failure of
  // the next.
  auto withPlainOnly = [&]() {
    std::unique_ptr<TestGeometryCM> g(new TestGeometryCM(tolerances_, options_));
    g->addRigidSet();
    for (int i = 0; i < 3; ++i) addPoint(*g, 0, Math3Point(i, 0.0, 0.0));
    g->addConstraint(static_cast<QNT3DGeomIntConstraint const&>(*constraint_));
    return g;
  };
  struct Way {
    char const* name;
    std::function<bool(TestGeometryCM&)> bringIn;  // the answer of the geometry it ends in
  };
  Way const ways[] = {
      {"copied in", [&](TestGeometryCM& g) {
         g.addConstraint(static_cast<QNT3DGeomIntConstraint const&>(keeping));
         return g.mayHoldHelpPoints();
       }},
      {"adopted", [&](TestGeometryCM& g) {
         // The cast to a pointer selects the overload that adopts; the cast to a const reference
         // used above selects the one that copies.
         g.addConstraint(static_cast<QNT3DGeomIntConstraint*>(new TestIntDistance(keeping)));
         return g.mayHoldHelpPoints();
       }},
      {"made by type", [&](TestGeometryCM& g) {
         g.addConstraint(QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE);
         return g.mayHoldHelpPoints();
       }},
      {"in a copy", [&](TestGeometryCM& g) {
         g.addConstraint(static_cast<QNT3DGeomIntConstraint const&>(keeping));
         // Asks the copy rather than g, so the note has to travel with the copy constructor.
         return QNT3DGeometryCM(g).mayHoldHelpPoints();
       }},
      {"in an assigned geometry", [&](TestGeometryCM& g) {
         g.addConstraint(static_cast<QNT3DGeomIntConstraint const&>(keeping));
         // The assigned geometry starts without the note, so a true answer can only come from the
         // assignment.
         std::unique_ptr<TestGeometryCM> other = withPlainOnly();
         *other = g;
         return other->mayHoldHelpPoints();
       }},
  };
  for (Way const& way : ways) {
    SCOPED_TRACE(way.name);
    std::unique_ptr<TestGeometryCM> g = withPlainOnly();
    EXPECT_FALSE(g->mayHoldHelpPoints());
    // The copy is tested here too, to show that copying does not simply set the note every time.
    EXPECT_FALSE(QNT3DGeometryCM(*g).mayHoldHelpPoints());
    EXPECT_TRUE(way.bringIn(*g));
  }
}

TEST_F(InternalGeometry, AnEmptiedGeometryIsAsNewWithItsTolerancesAndOptions) {
  source_->setInconsistentFlag(1);
  ASSERT_TRUE(source_->mayHoldHelpPoints());
  source_->emptyGeometry();
  EXPECT_EQ(source_->getNbOfRigidSets(), 0u);
  EXPECT_EQ(source_->getNbOfVariables(), 0u);
  EXPECT_EQ(source_->getNbOfObjects(), 0u);
  EXPECT_EQ(source_->getNbOfConstraints(), 0u);
  EXPECT_EQ(source_->isInconsistent(), 0);
  EXPECT_FALSE(source_->mayHoldHelpPoints());
  EXPECT_EQ(source_->getLinearTolerance(), 1e-4);
  EXPECT_EQ(&source_->getContextOptions(), &options_);
  // Refilled, it numbers and binds as a new geometry.
  SetUp();
  ASSERT_EQ(source_->getNbOfObjects(), 3u);
  // Numbering starts over after emptying: the second set is r2 again and does not continue from
  // the sets that were dropped.
  EXPECT_EQ(source_->getRigidSet(1)->name(), QNTString("r2"));
  EXPECT_EQ(source_->getVariable(0)->idx(), 0);
  EXPECT_EQ(source_->getObject(2)->idx(), 2);
  // SetUp has replaced constraint_ with the new one; the pointer from before the emptying must not
  // be read.
  expectBoundWithin(*source_, *constraint_);
}

TEST_F(InternalGeometry, ObjectCopiesChooseTheirRigidSet) {
  QNT3DGeometryCM target(tolerances_, options_);
  for (int i = 0; i < 3; ++i) target.addRigidSet();
  // Makes position and global index disagree, so the cases can tell which of the two a lookup
  // used.
  target.getRigidSet(2)->setIdxGlobal(1);
  QNT3DGeomIntObject const& inSet1 = *source_->getObjectInt(2);
  QNT3DGeomIntObject const& inSet0 = *source_->getObjectInt(0);
  QNT3DObjIntPoint loose(options_);
  struct Case {
    QNT3DGeomIntObject const* object;
    bool withSource;
    int rigidSet;
    int expected;  // position in target, -1 none
  };
  // A rigid set of 0 or more is a position in the target, and one out of range gives none, as does
  // -1. With -2 the set follows from the object: its index 1 leads to position 1 without the
  // source geometry, but to position 2, which has global index 1, when the source is given.
  Case const cases[] = {
      {&inSet1, false, 0, 0}, {&inSet1, false, 5, -1}, {&inSet1, false, -1, -1}, {&inSet1, false, -2, 1},
      {&inSet1, true, -2, 2}, {&inSet0, true, -2, 0},  {&loose, true, -2, -1},   {&loose, false, -3, -1},
  };
  for (Case const& k : cases) {
    QNT3DGeomIntObject* copy = target.addObject(*k.object, k.withSource ? source_.get() : nullptr, k.rigidSet);
    ASSERT_NE(copy, nullptr);
    // Copies pile up in the same target, so each one must get the last position.
    EXPECT_EQ(copy->idx(), static_cast<int>(target.getNbOfObjects()) - 1);
    EXPECT_EQ(copy->name(), k.object->name());
    QNT3DGeoRigidSet const* expected =
        k.expected >= 0 ? target.getRigidSet(static_cast<unsigned int>(k.expected)) : nullptr;
    EXPECT_EQ(copy->getRigidSet(), expected) << "rigid set " << k.rigidSet << (k.withSource ? " with source" : "");
  }
}

// Without a matching rigid set a copy must not keep the source's set: it is detached.
TEST_F(InternalGeometry, ObjectCopyKeepsNoRigidSetOfAnotherGeometry) {
  QNT3DGeometryCM target(tolerances_, options_);
  target.addRigidSet();
  QNT3DGeomIntObject* detached = target.addObject(*source_->getObjectInt(2), nullptr, -2);
  QNT3DGeomIntObject* none = target.addObject(*source_->getObjectInt(0), nullptr, -1);
  // Destroying the source first matters for isFixed, which goes through the rigid set: a kept
  // pointer would be read after its set is gone.
  source_.reset();
  EXPECT_EQ(detached->getRigidSet(), nullptr);
  EXPECT_EQ(none->getRigidSet(), nullptr);
  EXPECT_FALSE(detached->isFixed());
}

class AppliedSolution : public InternalGeometry {
protected:
  void SetUp() override {
    InternalGeometry::SetUp();
    // Variables 1 and 2 are fixed, at pi and 1, while variable 0 from the base fixture is free.
    source_->addVariable(M_PI, 1);
    source_->addVariable(1.0, 1);
    constraint_->help[0] = 7.0;
    // An angle constraint that carries variable 1.
    TestIntDistance* angle = static_cast<TestIntDistance*>(
        source_->addConstraint(QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, 0, 2, 0, 0, 0, 0, 0, -1, nullptr, 0));
    // This marks variable 1 as an angle. Variable 2 belongs to no constraint and is therefore
    // treated as a plain length.
    angle->setAngle(true);
    angle->setVariable(0, source_->getVariable(1));
    // Has to come last: the solution is sized from the geometry, and applying it is refused when
    // the number of transformations does not match.
    solution_.Init(source_.get());
  }

  QNT3DSolution solution_;
};

TEST_F(AppliedSolution, WritesMotionsFreeVariablesAndHelpValues) {
  // Moves set 1 by 2 along z, which takes its point from (0, 4, 0) to (0, 4, 2). Set 0 keeps its
  // initial motion and its points stay.
  solution_[1].setVector(Math3Vector(0.0, 0.0, 2.0));
  solution_.SetVar(0, 5.0);
  solution_.SetVar(1, -M_PI);  // the same angle
  solution_.HelpPoint(0)->first[0] = 8.0;
  ASSERT_EQ(source_->applySolution(solution_), 1);
  EXPECT_EQ(source_->getObject(2)->point(), Math3Point(0.0, 4.0, 2.0));
  EXPECT_EQ(source_->getObject(0)->point(), Math3Point(0.0, 0.0, 0.0));
  EXPECT_EQ(source_->getVariable(0)->value(), 5.0);
  // The fixed variable keeps pi and does not take on -pi, although the solution was accepted.
  EXPECT_EQ(source_->getVariable(1)->value(), M_PI);
  EXPECT_EQ(constraint_->help[0], 8.0);
}

TEST_F(AppliedSolution, RefusesAWrongSizeAndChangesNothing) {
  // Three transformations for two rigid sets. The other entries are valid changes, so the checks
  // below show that nothing is written before the size is tested.
  solution_.GetTransformations().Add(QNT3DTransformation());
  solution_[1].setVector(Math3Vector(0.0, 0.0, 2.0));
  solution_.SetVar(0, 5.0);
  EXPECT_EQ(source_->applySolution(solution_), 0);
  EXPECT_EQ(source_->getObject(2)->point(), Math3Point(0.0, 4.0, 0.0));
  EXPECT_EQ(source_->getVariable(0)->value(), 3.0);
  EXPECT_EQ(constraint_->help[0], 7.0);
}

TEST_F(AppliedSolution, WithoutHelpRecordsTheHelpValuesStay) {
  solution_.ResizeHelpPoints(0);
  // An empty list of help records is accepted, unlike a wrong number of transformations.
  ASSERT_EQ(source_->applySolution(solution_), 1);
  EXPECT_EQ(constraint_->help[0], 7.0);
}

// Whole turns are taken off only what carries an angle: a fixed length moved by 2 pi is moved.
TEST_F(AppliedSolution, FixedVariablesStayWithinTheirTolerance) {
  struct Case {
    unsigned int variable;
    double solved;
    int accepted;
  };
  // For the angle, -pi and 3 pi both lie a whole turn from pi and pass, while 1e-3 exceeds the
  // angular tolerance of 1e-6. For the length, 0.5e-4 lies within the linear tolerance of 1e-4 and
  // 2e-4 does not.
  Case const cases[] = {
      {1, -M_PI, 1},      {1, M_PI + 2.0 * M_PI, 1}, {1, M_PI + 1e-3, 0},
      {2, 1.1, 0},        {2, 1.0 + 2.0 * M_PI, 0},  {2, 1.0 + 0.5e-4, 1},  // within the linear tolerance
      {2, 1.0 + 2e-4, 0},
  };
  for (Case const& k : cases) {
    // Starts each case from the untouched solution, so an earlier refused value cannot decide a
    // later case.
    QNT3DSolution solution(solution_);
    solution.SetVar(k.variable, k.solved);
    EXPECT_EQ(source_->applySolution(solution), k.accepted) << "variable " << k.variable << " at " << k.solved;
    EXPECT_EQ(source_->getVariable(1)->value(), M_PI);
    // Holds for accepted cases too: 1.00005 passes, yet the variable keeps its exact value of 1.
    EXPECT_EQ(source_->getVariable(2)->value(), 1.0);
  }
}

// A geometry of a few items takes memory in proportion to them (not thousands of slots up
// front), and one of thousands still keeps every item at its index.
TEST(InternalGeometrySize, SmallGeometriesStaySmallAndLargeOnesKeepEveryItem) {
  QNT3DContextOptions options;
  unsigned long smallBytes = 0;
  {
    CountedBytes counted;
    QNT3DGeometryCM small(QNT3DTolerances(), options);
    // Read inside the block, while the counter still exists, so the figure covers the construction
    // of an empty geometry and not the large one below.
    smallBytes = CountedBytes::bytes;
  }
  EXPECT_LT(smallBytes, 1024u);

  TestGeometryCM large(QNT3DTolerances(), options);
  unsigned int const n = 2500;
  // Item k gets its own set, the value k / 2 and the position (k, 0, 0), so an item stored at the
  // wrong index gives itself away.
  for (unsigned int k = 0; k < n; ++k) {
    ASSERT_NE(large.addRigidSet(), nullptr);
    ASSERT_NE(large.addVariable(0.5 * k, 0), nullptr);
    double const parameters[3] = {1.0 * k, 0.0, 0.0};
    ASSERT_NE(large.addObject(QNT3DGeomObject::OBJ_INT_POINT, k, parameters, nullptr), nullptr);
  }
  for (unsigned int k = 1; k < n; ++k) {
    double const value[2] = {1.0, 0.0};
    // Joins neighbours, so constraint k - 1 has points k - 1 and k as arguments and there is one
    // constraint fewer than points.
    ASSERT_NE(large.addConstraint(QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, k - 1, k, 0, 0, 0, 0, 0, -1, value, 0),
              nullptr);
  }
  ASSERT_EQ(large.getNbOfObjects(), n);
  ASSERT_EQ(large.getNbOfConstraints(), n - 1);
  for (unsigned int k = 0; k < n; ++k) {
    EXPECT_EQ(large.getRigidSet(k)->idx(), static_cast<int>(k));
    EXPECT_EQ(large.getVariable(k)->value(), 0.5 * k);
    EXPECT_EQ(large.getObject(k)->idxRigidSet(), static_cast<int>(k));
    EXPECT_EQ(large.getObject(k)->point(), Math3Point(1.0 * k, 0.0, 0.0));
  }
  // These pointers were taken while the geometry was still growing, so they also show that growth
  // does not move existing objects.
  for (unsigned int k = 0; k + 1 < n; ++k) EXPECT_EQ(large.getConstraintInt(k)->getArg(1), large.getObject(k + 1));
  QNT3DGeometryCM const copy(large);
  EXPECT_EQ(copy.getNbOfObjects(), n);
  EXPECT_EQ(copy.getObject(n - 1)->point(), Math3Point(n - 1.0, 0.0, 0.0));
}

}  // namespace

// Emptied, a small geometry keeps its storage: refilled with as many items, it takes far less
// memory than it took the first time.
TEST(InternalGeometrySize, AnEmptiedGeometryRefillsInTheStorageItKept) {
  QNT3DContextOptions options;
  QNT3DGeometryCM g(QNT3DTolerances(), options);
  // Used for both fillings so that they ask for the same items. A failed ASSERT leaves the lambda,
  // not the test, so the counts are checked again at the end.
  auto fill = [&g]() {
    for (unsigned int r = 0; r < 2; ++r) {
      ASSERT_NE(g.addRigidSet(), nullptr);
      double const parameters[3] = {1.0 * r, 0.0, 0.0};
      ASSERT_NE(g.addObject(QNT3DGeomObject::OBJ_INT_POINT, r, parameters, nullptr), nullptr);
    }
    ASSERT_NE(g.addVariable(1.0, 0), nullptr);
    double const value[2] = {1.0, 0.0};
    ASSERT_NE(g.addConstraint(QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, 0, 1, 0, 0, 0, 0, 0, -1, value, 0),
              nullptr);
  };
  unsigned long first = 0;
  unsigned long again = 0;
  {
    CountedBytes counted;
    fill();
    first = CountedBytes::bytes;
  }
  g.emptyGeometry();
  {
    CountedBytes counted;
    fill();
    again = CountedBytes::bytes;
  }
  EXPECT_LT(again, first / 4);
  ASSERT_EQ(g.getNbOfObjects(), 2u);
  // Storage is used again, so the links are checked to lead to the new items of the second
  // filling.
  EXPECT_EQ(g.getConstraintInt(0)->getArg(1), g.getObject(1));
  EXPECT_EQ(g.getObject(1)->getRigidSet(), g.getRigidSet(1));
}
