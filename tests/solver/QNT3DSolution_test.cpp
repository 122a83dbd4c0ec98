/*
 * Checks the record that carries a solver's result for one geometry: a transformation per rigid
 * set, a value per variable, a parameter vector per object and a pair of help arrays per
 * constraint. Init fills a record from a geometry, and CopyVars and CopyHelpPoints then merge the
 * record of a part into that of a whole, by global index or by own position. Most tests start from
 * the same small geometry and read back what Init or a copy left. A record shows a geometry's
 * values as they were at Init, so changes made to the geometry must come before that call.
 */
#include "solver/QNT3DSolution.h"

#include <gtest/gtest.h>

#include "../model/GeometryTestConstraints.h"
#include "context/QNT3DContextOptions.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DIntVariable.h"

namespace {

class SolutionRecord : public ::testing::Test {
protected:
  // Rigid sets "left" and "right", a circle of free radius 2.5 and a point, variables 4 and 6,
  // and two distances whose help values start at 1 and 2.
  void SetUp() override {
    geometry_.addRigidSet()->setName("left");
    geometry_.addRigidSet()->setName("right");
    double const circle[7] = {0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 2.5};
    geometry_.addObject(QNT3DGeomObject::OBJ_INT_CIRCLE, 0, circle, nullptr)->setRadius(2.5);
    // The Init test relies on this circle having one parameter, 2.5, while the point after it has
    // none.
    geometry_.getObject(0)->fixRadius(0);
    geometry_.addObject(QNT3DGeomObject::OBJ_INT_POINT, 1, nullptr, nullptr);
    geometry_.addVariable(4.0, 0);
    geometry_.addVariable(6.0, 1);
    for (double start : {1.0, 2.0}) {
      // The cast is unchecked: it holds only as long as the test geometry builds a TestIntDistance
      // for this constraint type.
      TestIntDistance* c = static_cast<TestIntDistance*>(
          geometry_.addConstraint(QNT3DGeomConstraint::CON_POINT_POINT_DISTANCE, 0, 1, 0, 0, 0, 0, 0, -1, nullptr, 0));
      c->help[0] = start;
      // The last slot gets its own value, 1.5 or 2.5, so that a copy stopping short of six doubles
      // shows up.
      c->help[5] = start + 0.5;
    }
  }

  // Must stay declared before geometry_, whose initializer takes it: members are initialized in
  // declaration order.
  QNT3DContextOptions options_;
  TestGeometryCM geometry_{QNT3DTolerances(), options_};
};

// Of the four sizes given to the constructor only the third, 2, shows up in a count; the other
// counts stay zero until Init or a setter fills them.
TEST_F(SolutionRecord, EmptyAndSizedRecordsHoldOnlyTheirHelpRecords) {
  QNT3DSolution empty;
  EXPECT_EQ(empty.getNbTransfo(), 0u);
  EXPECT_EQ(empty.getNbVars(), 0u);
  EXPECT_EQ(empty.getNbParams(), 0u);
  EXPECT_EQ(empty.getNbHelpPoints(), 0u);
  EXPECT_EQ(empty.HelpPoint(0), nullptr);

  QNT3DSolution sized(3, 5, 2, 4);
  EXPECT_EQ(sized.getNbTransfo(), 0u);
  EXPECT_EQ(sized.getNbVars(), 0u);
  EXPECT_EQ(sized.getNbParams(), 0u);
  EXPECT_EQ(sized.getNbHelpPoints(), 2u);
  ASSERT_NE(sized.HelpPoint(1), nullptr);
  ASSERT_NE(sized.HelpPoint(1)->first, nullptr);
  ASSERT_NE(sized.HelpPoint(1)->second, nullptr);
  sized.HelpPoint(1)->first[5] = 1.0;  // six doubles in each array
  sized.HelpPoint(1)->second[5] = 1.0;
  // With two records, index 2 is the first one past the end and must give null.
  EXPECT_EQ(sized.GetHelpPoint(2), nullptr);
}

// The arrays of the records share one block: each must still be its own six doubles.
TEST_F(SolutionRecord, HelpArraysOfEveryRecordAreDistinct) {
  // Everything is written before anything is read, so arrays that overlapped would overwrite each
  // other. The value tells its place: record 2, slot 5 holds 205 in the first array and -205 in
  // the second.
  QNT3DSolution solution(0, 0, 3, 0);
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int k = 0; k < QNT3DSolution::HELP_VALUES; ++k) {
      solution.HelpPoint(i)->first[k] = 100.0 * i + k;
      solution.HelpPoint(i)->second[k] = -100.0 * i - k;
    }
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int k = 0; k < QNT3DSolution::HELP_VALUES; ++k) {
      EXPECT_EQ(solution.GetHelpPoint(i)->first[k], 100.0 * i + k) << i << " " << k;
      EXPECT_EQ(solution.GetHelpPoint(i)->second[k], -100.0 * i - k) << i << " " << k;
    }
  solution.ResizeHelpPoints(1);
  // The record that survives the shrink must still be writable up to its last slot.
  solution.HelpPoint(0)->second[5] = 1.0;
  EXPECT_EQ(solution.getNbHelpPoints(), 1u);
}

TEST_F(SolutionRecord, InitGivesTheUnsolvedSolutionOfTheGeometry) {
  QNT3DSolution solution;
  solution.Init(&geometry_);
  ASSERT_EQ(solution.getNbTransfo(), 2u);
  EXPECT_EQ(solution[0].getName(), "left");
  EXPECT_EQ(solution[1].getName(), "right");
  EXPECT_TRUE(solution[1].isMatrixIdentical());
  EXPECT_TRUE(solution[1].isVectorNull());
  ASSERT_EQ(solution.getNbVars(), 2u);
  EXPECT_EQ(solution.GetVar(0), 4.0);
  EXPECT_EQ(solution.GetVar(1), 6.0);
  ASSERT_EQ(solution.getNbParams(), 2u);
  ASSERT_EQ(solution.getParamsOfObject(0).Count(), 1u);
  EXPECT_EQ(solution.getParamsOfObject(0)[0], 2.5);
  EXPECT_EQ(solution.getParamsOfObject(1).Count(), 0u);
  ASSERT_EQ(solution.getNbHelpPoints(), 2u);
  EXPECT_EQ(solution.GetHelpPoint(1)->first[0], 2.0);
  EXPECT_EQ(solution.GetHelpPoint(1)->first[5], 2.5);
  // The second array is no copy of help: it starts at -1, also for the constraint whose help is
  // set to 42 in a later test.
  EXPECT_EQ(solution.GetHelpPoint(0)->second[0], -1.0);
}

TEST_F(SolutionRecord, InitAgainFollowsTheNewGeometry) {
  QNT3DSolution solution;
  solution.Init(&geometry_);
  // Kept to compare addresses: a second Init with the same number of constraints must refill the
  // records in place.
  double* help = solution.HelpPoint(0)->first;
  static_cast<TestIntDistance*>(geometry_.getConstraint(0))->help[0] = 9.0;
  geometry_.getVariable(0)->setValue(-1.0);
  solution.Init(&geometry_);
  EXPECT_EQ(solution.HelpPoint(0)->first, help);  // same count: the records stay
  EXPECT_EQ(solution.HelpPoint(0)->first[0], 9.0);
  EXPECT_EQ(solution.GetVar(0), -1.0);

  // One rigid set, one variable, no objects and no constraints, so each count has to shrink and
  // nothing of the larger geometry may remain.
  TestGeometryCM smaller(QNT3DTolerances(), options_);
  smaller.addRigidSet();
  smaller.addVariable(8.0, 0);
  solution.Init(&smaller);
  EXPECT_EQ(solution.getNbTransfo(), 1u);
  EXPECT_EQ(solution.getNbVars(), 1u);
  EXPECT_EQ(solution.GetVar(0), 8.0);
  EXPECT_EQ(solution.getNbParams(), 0u);
  EXPECT_EQ(solution.getNbHelpPoints(), 0u);
  EXPECT_EQ(solution.HelpPoint(0), nullptr);

  QNT3DSolution part;
  part.Init(&geometry_);
  solution.CopyHelpPoints(part, &geometry_, 0);  // no records to copy into
  EXPECT_EQ(solution.getNbHelpPoints(), 0u);
}

TEST_F(SolutionRecord, OutOfRangeAccessIsRefused) {
  QNT3DSolution solution;
  solution.Init(&geometry_);
  EXPECT_FALSE(solution.SetVar(2, 1.0));
  // Reading out of range gives 0, which a variable may also hold; only the result of SetVar tells
  // that the index was refused.
  EXPECT_EQ(solution.GetVar(2), 0.0);
  EXPECT_TRUE(solution.SetVar(1, 1.0));
  EXPECT_EQ(solution.GetVar(1), 1.0);
  QNT3DTransformation moved(QNTString("moved"));
  moved.setVector(1.0, 2.0, 3.0);
  EXPECT_FALSE(solution.SetTransformation(2, moved));
  EXPECT_FALSE(solution.SetTransfoName(2, "x"));
  // The name travels with the transformation, so "right" gives way to "moved".
  ASSERT_TRUE(solution.SetTransformation(1, moved));
  EXPECT_EQ(solution[1].getName(), "moved");
  EXPECT_EQ(solution[1].getVector(), Math3Vector(1.0, 2.0, 3.0));
  ASSERT_TRUE(solution.SetTransfoName(0, "renamed"));
  EXPECT_EQ(solution.GetTransformations()[0].getName(), "renamed");
}

TEST_F(SolutionRecord, PartValuesGoToTheirGlobalOrOwnPosition) {
  QNT3DSolution whole(0, 0, 0, 0);
  TestGeometryCM wholeGeometry(QNT3DTolerances(), options_);
  // Four zeros set the valid range to 0..3 and make each copied value visible.
  for (int i = 0; i < 4; ++i) wholeGeometry.addVariable(0.0, 0);
  whole.Init(&wholeGeometry);

  TestGeometryCM part(QNT3DTolerances(), options_);
  part.addVariable(10.0, 0)->setIdxGlobal(3);
  part.addVariable(11.0, 0);                   // no global index
  part.addVariable(12.0, 0)->setIdxGlobal(9);  // outside the whole: skipped
  QNT3DSolution partSolution;
  partSolution.Init(&part);

  // With 1 the global index decides: 10 goes to position 3, while 11, having none, falls back to
  // its own position 1. Position 0 stays 0.
  whole.CopyVars(partSolution, &part, 1);
  EXPECT_EQ(whole.GetVar(3), 10.0);
  EXPECT_EQ(whole.GetVar(1), 11.0);
  EXPECT_EQ(whole.GetVar(0), 0.0);
  // With 0 the global indices are ignored and the values land at 0, 1 and 2, even the one skipped
  // before.
  whole.CopyVars(partSolution, &part, 0);
  EXPECT_EQ(whole.GetVar(0), 10.0);
  EXPECT_EQ(whole.GetVar(2), 12.0);
  whole.CopyVars(partSolution, nullptr, 0);
  EXPECT_EQ(whole.GetVar(0), 10.0);
}

TEST_F(SolutionRecord, PartHelpValuesGoToTheirGlobalConstraint) {
  QNT3DSolution whole;
  whole.Init(&geometry_);
  TestGeometryCM part(QNT3DTolerances(), options_);
  // Local index 0 and global index 1 differ on purpose, so the record that receives 42 shows which
  // index was used.
  part.addConstraint(static_cast<QNT3DGeomIntConstraint const&>(*geometry_.getConstraintInt(0)))->setIdxGlobal(1);
  static_cast<TestIntDistance*>(part.getConstraint(0))->help[0] = 42.0;
  QNT3DSolution partSolution;
  partSolution.Init(&part);

  whole.CopyHelpPoints(partSolution, &part, 1);
  EXPECT_EQ(whole.GetHelpPoint(1)->first[0], 42.0);
  EXPECT_EQ(whole.GetHelpPoint(1)->second[0], -1.0);
  EXPECT_EQ(whole.GetHelpPoint(0)->first[0], 1.0);
  whole.CopyHelpPoints(partSolution, &part, 0);
  EXPECT_EQ(whole.GetHelpPoint(0)->first[0], 42.0);
}

TEST_F(SolutionRecord, CopiesOwnTheirRecords) {
  QNT3DSolution solution;
  solution.Init(&geometry_);
  // Self-assignment must not release the records before reading them.
  solution = solution;
  EXPECT_EQ(solution.getNbHelpPoints(), 2u);
  EXPECT_EQ(solution.GetHelpPoint(1)->first[0], 2.0);

  // Starts with five records, so the assignment has to replace an existing block of another size.
  QNT3DSolution assigned(1, 1, 5, 1);
  assigned = solution;
  QNT3DSolution copied(solution);
  for (QNT3DSolution const* copy : {&assigned, &copied}) {
    ASSERT_EQ(copy->getNbHelpPoints(), 2u);
    // Shared arrays would let a write to one solution change the other.
    EXPECT_NE(copy->GetHelpPoint(1)->first, solution.GetHelpPoint(1)->first);
    EXPECT_EQ(copy->GetHelpPoint(1)->first[5], 2.5);
    EXPECT_EQ(copy->GetHelpPoint(0)->second[0], -1.0);
    EXPECT_EQ(copy->getNbTransfo(), 2u);
    EXPECT_EQ(copy->GetVar(1), 6.0);
    ASSERT_EQ(copy->getNbParams(), 2u);
    EXPECT_EQ(copy->getParamsOfObject(0)[0], 2.5);
  }
  solution.getParamsOfObject(0)[0] = 7.0;
  EXPECT_EQ(copied.getParamsOfObject(0)[0], 2.5);

  // Setting the count also drops the parameters already held, here the 7.0 of object 0.
  solution.setCountOfObject(3);
  EXPECT_EQ(solution.getNbParams(), 3u);
  EXPECT_EQ(solution.getParamsOfObject(0).Count(), 0u);
}

TEST(SolutionParameters, OnlyWrittenObjectsHoldParameters) {
  QNT3DSolution solution;
  solution.setCountOfObject(4);
  CVectorImp_double two;
  two.Add(1.5);
  two.Add(-3.0);
  solution.setParamsOfObject(2, two);
  solution.setParamsOfObject(3, CVectorImp_double());
  // Only const members can be called through this reference, whereas the calls on solution itself
  // may hand out a vector to write into.
  QNT3DSolution const& read = solution;
  EXPECT_EQ(read.getNbParams(), 4u);
  EXPECT_EQ(read.getParamsOfObject(0).Count(), 0u);
  EXPECT_EQ(read.getParamsOfObject(3).Count(), 0u);
  ASSERT_EQ(read.getParamsOfObject(2).Count(), 2u);
  EXPECT_EQ(read.getParamsOfObject(2)[1], -3.0);

  QNT3DSolution copied(solution);
  solution.setParamsOfObject(2, CVectorImp_double());  // an empty write still clears a vector
  EXPECT_EQ(read.getParamsOfObject(2).Count(), 0u);
  ASSERT_EQ(copied.getParamsOfObject(2).Count(), 2u);
  EXPECT_EQ(copied.getParamsOfObject(2)[0], 1.5);

  solution.getParamsOfObject(3).Add(4.0);
  // The count is 4 as before, yet the 4.0 just added must be gone.
  solution.setCountOfObject(4);  // a new count forgets what was written
  EXPECT_EQ(read.getParamsOfObject(3).Count(), 0u);
  EXPECT_EQ(solution.getParamsOfObject(1).Count(), 0u);

  solution.getParamsOfObject(9).Add(1.0);  // out of range: the write is lost
  EXPECT_EQ(read.getParamsOfObject(9).Count(), 0u);
  // The 1.0 added for index 9 must not turn up for the next caller that is out of range, through
  // either access.
  EXPECT_EQ(solution.getParamsOfObject(9).Count(), 0u);
  EXPECT_EQ(read.getNbParams(), 4u);
}

}  // namespace
