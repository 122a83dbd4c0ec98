/*
 * Checks how a constraint of the internal layer keeps its two arguments, what it answers when a
 * kind adds nothing of its own, and what a copy carries over. An argument slot can first receive
 * an external source object and later an internal one, which from then on answers for the slot.
 * Binding through setArg also raises the constraint count of the bound object, while the other two
 * setters leave that count alone. Indices of empty slots read as -1.
 */
#include "model/QNT3DGeomIntConstraint.h"

#include <gtest/gtest.h>

#include <memory>

#include "ConstraintTestTypes.h"
#include "model/QNT3DObjIntPoint.h"

namespace {

TEST(QNT3DGeomIntConstraint, InternalArgumentWinsOverItsSource) {
  QNT3DContextOptions options;
  TestObject source(options, QNT3DGeomObject::OBJ_EXT_POINT, "p");
  source.setIdx(4);
  QNT3DObjIntPoint bound(options);
  bound.setIdx(9);
  TestIntConstraint c(options);

  EXPECT_EQ(nullptr, c.getArg(0));
  EXPECT_EQ(-1, c.getArgIdx(0));
  // With no internal object bound yet, getArg and getArgIdx answer from the source (index 4),
  // while getArgInt stays null because it reports internal objects alone.
  ASSERT_TRUE(c.setArgWhenExt2CM(0, &source));
  EXPECT_EQ(&source, c.getArg(0));
  EXPECT_EQ(4, c.getArgIdx(0));
  EXPECT_EQ(nullptr, c.getArgInt(0));
  EXPECT_EQ(0u, source.getNbOfConstraints()) << "a source is not counted";

  // The same slot now answers with index 9 instead of 4, and the bound point counts one
  // constraint.
  ASSERT_TRUE(c.setArg(0, &bound));
  EXPECT_EQ(&bound, c.getArg(0));
  EXPECT_EQ(&bound, c.getArgInt(0));
  EXPECT_EQ(9, c.getArgIdx(0));
  EXPECT_EQ(1u, bound.getNbOfConstraints());
  // Binding the same point to slot 1 without counting must leave the count at 1, not 2.
  ASSERT_TRUE(c.setArgNoIncrementInObj(1, &bound));
  EXPECT_EQ(1u, bound.getNbOfConstraints());
  EXPECT_EQ(9, c.getArgIdx(1));
}

TEST(QNT3DGeomIntConstraint, ArgumentAccessRefusesIndexTwoNullAndExternalObjects) {
  QNT3DContextOptions options;
  TestObject source(options, QNT3DGeomObject::OBJ_EXT_POINT, "p");
  QNT3DObjIntPoint bound(options);
  TestIntConstraint c(options);
  EXPECT_FALSE(c.setArg(2, &bound));
  EXPECT_FALSE(c.setArg(0, static_cast<QNT3DGeomIntObject*>(nullptr)));
  EXPECT_FALSE(c.setArgNoIncrementInObj(2, &bound));
  EXPECT_FALSE(c.setArgWhenExt2CM(2, &source));
  EXPECT_FALSE(c.setArgWhenExt2CM(0, nullptr));
  EXPECT_FALSE(c.setArg(0, &source)) << "external objects only while converting";
  // None of the refused calls may have counted a constraint on the way out.
  EXPECT_EQ(0u, bound.getNbOfConstraints());
  EXPECT_EQ(nullptr, c.getArg(2));
  EXPECT_EQ(nullptr, c.getArgInt(2));
  EXPECT_EQ(-1, c.getArgIdx(2));
}

TEST(QNT3DGeomIntConstraint, DefaultsOfTheInternalFamily) {
  QNT3DContextOptions options;
  TestIntConstraint c(options);
  QNT3DGeomIntConstraint& base = c;
  QNT3DTolerances tolerances;
  EXPECT_EQ(std::string("c"), base.prefix());
  EXPECT_EQ(-1, base.getEquationFirstVarIdx());
  EXPECT_EQ(0, base.DOFRRWeight());
  EXPECT_EQ(0, base.DOFRRPriority());
  EXPECT_FALSE(base.isWhiteBoxConstraint());
  EXPECT_FALSE(base.whiteBoxVariableIsPositive());
  EXPECT_FALSE(base.useAuxPoint(0));
  EXPECT_EQ(2u, base.getNbOfArguments());
  EXPECT_EQ(0u, base.getNbOfHelpPoints());
  EXPECT_EQ(nullptr, base.getVariable(0));
  EXPECT_EQ(-1, base.getVariableIdx(0));
  EXPECT_EQ(0u, base.getVarsCount());
  QNTOrientation o0 = 1, o1 = 3;
  // The qualified call bypasses any override in the test class, so it is the base version that
  // must succeed and leave 1 and 3 as they were.
  EXPECT_TRUE(base.QNT3DGeomIntConstraint::calcOrientations(o0, o1, tolerances));
  EXPECT_EQ(1, o0);
  EXPECT_EQ(3, o1);
  std::unique_ptr<QNT3DGeomConstraint> copy(base.clone());
  EXPECT_NE(nullptr, dynamic_cast<TestIntConstraint*>(copy.get())) << "clone is cloneInt";
}

TEST(QNT3DGeomIntConstraint, CopyKeepsEveryField) {
  QNT3DContextOptions options;
  TestObject source(options, QNT3DGeomObject::OBJ_EXT_LINE, "l");
  QNT3DObjIntPoint bound(options);
  TestIntConstraint c(options);
  c.setIdx(2);
  c.setIdxGlobal(7);
  c.setName("c2");
  c.setAlignment(3);
  c.setOrient(1, 2);
  c.setMMode(0, 4);
  c.setRevertedArgsOrder(1);
  c.addStatus(4);
  c.setAlreadyPerpendecular(1);
  c.setEquationFirstVarIdx(QNT3DEquationVariable(12));
  // Slot 1 gets just a source and slot 0 an internal object, so the copy is checked for both ways
  // of holding an argument.
  c.setArgWhenExt2CM(1, &source);
  c.setArg(0, &bound);
  std::unique_ptr<QNT3DGeomIntConstraint> copy(c.cloneInt());
  EXPECT_EQ(2, copy->idx());
  EXPECT_EQ(7, copy->idxGlobal());
  EXPECT_EQ(QNTString("c2"), copy->name());
  EXPECT_EQ(3, copy->alignment());
  EXPECT_EQ(2, copy->getOrient(1));
  EXPECT_EQ(4, copy->getMMode(0));
  EXPECT_EQ(1, copy->getRevertedArgsOrder());
  EXPECT_EQ(4u, copy->status());
  EXPECT_EQ(1, copy->alreadyPerpendecular());
  EXPECT_EQ(12, copy->getEquationFirstVarIdx());
  EXPECT_EQ(&bound, copy->getArg(0));
  EXPECT_EQ(&source, copy->getArg(1));
}

}  // namespace
