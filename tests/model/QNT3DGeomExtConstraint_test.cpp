/*
 * Tests how a caller-level constraint is turned into an internal one. The fixture owns the test
 * objects and one constraint; a test sets arguments and options, then complete() fills a newly
 * made TestIntConstraint and returns it, or returns null when the conversion is refused. Argument
 * order, alignment, orientations and missing arguments are checked on the result. The later tests
 * look at the caller-level side itself: the discrepancy it gets through the conversion, the count
 * of constraints kept on its arguments, and its help points.
 */
#include "model/QNT3DGeomExtConstraint.h"

#include <gtest/gtest.h>

#include <memory>

#include "ConstraintTestTypes.h"
#include "model/QNT3DGeomIntConstraint.h"

namespace {

typedef QNT3DGeomObject::ObjectType Kind;

// A caller-level constraint between two test objects, converted with a test internal class.
class ExternalToInternal : public ::testing::Test {
protected:
  // Index, global index and name get distinct values, so that a conversion that mixed them up or
  // dropped one would show.
  ExternalToInternal() : constraint(options) {
    constraint.setIdx(3);
    constraint.setIdxGlobal(42);
    constraint.setName("dist3");
  }

  // An object's index is its position in the list: the first made gets 0, the second 1. The list
  // holds owning pointers, so the returned raw pointer stays valid when the list grows.
  TestObject* object(Kind kind, char const* name, Math3Vector const& vector = Math3Vector(0.0)) {
    objects.emplace_back(new TestObject(options, kind, name, vector));
    objects.back()->setIdx(static_cast<int>(objects.size()) - 1);
    return objects.back().get();
  }

  std::unique_ptr<QNT3DGeomIntConstraint> convert() {
    // complete() takes the new object as a raw pointer and hands the result back; the unique_ptr
    // then owns it.
    return std::unique_ptr<QNT3DGeomIntConstraint>(constraint.complete(new TestIntConstraint(options), tolerances));
  }

  // The order of these members matters: the constraint is built from options, so options must come
  // first, and it is destroyed before the objects it points to.
  QNT3DContextOptions options;
  QNT3DTolerances tolerances;
  std::vector<std::unique_ptr<TestObject>> objects;
  TestExtConstraint constraint;
};

TEST_F(ExternalToInternal, PlaneThenPointIsSwappedWithOrientationsModesAndTheRevertedFlag) {
  TestObject* plane = object(QNT3DGeomObject::OBJ_EXT_PLANE, "pl");
  TestObject* point = object(QNT3DGeomObject::OBJ_EXT_POINT, "pt");
  ASSERT_TRUE(constraint.setArg(0, plane));
  ASSERT_TRUE(constraint.setArg(1, point));
  // Each slot gets its own orientation and mode; with equal values a swap that forgot them would
  // pass unnoticed.
  constraint.setOrient(0, 2);
  constraint.setOrient(1, 3);
  constraint.setMMode(0, 4);
  constraint.setMMode(1, 2);
  constraint.setAlreadyPerpendecular(1);

  std::unique_ptr<QNT3DGeomIntConstraint> internal = convert();
  ASSERT_NE(nullptr, internal);
  // The point's kind ranks before the plane's, so the point moves to slot 0 and takes orientation
  // 3 and mode 2 along from slot 1. The flag of 1 records that the caller gave the arguments the
  // other way round.
  EXPECT_EQ(point, internal->getArg(0));
  EXPECT_EQ(plane, internal->getArg(1));
  EXPECT_EQ(3, internal->getOrient(0));
  EXPECT_EQ(2, internal->getOrient(1));
  EXPECT_EQ(2, internal->getMMode(0));
  EXPECT_EQ(4, internal->getMMode(1));
  EXPECT_EQ(1, internal->getRevertedArgsOrder());
  EXPECT_EQ(3, internal->idx());
  EXPECT_EQ(42, internal->idxGlobal());
  EXPECT_EQ(QNTString("dist3"), internal->name());
  EXPECT_EQ(1, internal->alreadyPerpendecular());
  EXPECT_EQ(nullptr, internal->getArgInt(0)) << "only the sources are set while converting";
}

TEST_F(ExternalToInternal, AscendingOrEqualKindsKeepTheCallersOrder) {
  struct Case {
    Kind first, second;
  };
  // The pair of lines shows that equal kinds count as ordered: a swap needs the first kind to be
  // strictly greater.
  const Case cases[] = {{QNT3DGeomObject::OBJ_EXT_POINT, QNT3DGeomObject::OBJ_EXT_PLANE},
                        {QNT3DGeomObject::OBJ_EXT_LINE, QNT3DGeomObject::OBJ_EXT_LINE},
                        {QNT3DGeomObject::OBJ_EXT_CURVE, QNT3DGeomObject::OBJ_EXT_SPHERE}};
  for (Case const& c : cases) {
    TestExtConstraint ordered(options);
    TestObject* a = object(c.first, "a");
    TestObject* b = object(c.second, "b");
    ordered.setArg(0, a);
    ordered.setArg(1, b);
    // One side alone gets an orientation and the other side alone a mode, so the untouched
    // orientation must still read 0 after the conversion.
    ordered.setOrient(0, 2);
    ordered.setMMode(1, 4);
    std::unique_ptr<QNT3DGeomIntConstraint> internal(ordered.complete(new TestIntConstraint(options), tolerances));
    ASSERT_NE(nullptr, internal);
    EXPECT_EQ(a, internal->getArg(0));
    EXPECT_EQ(b, internal->getArg(1));
    EXPECT_EQ(2, internal->getOrient(0));
    EXPECT_EQ(0, internal->getOrient(1));
    EXPECT_EQ(4, internal->getMMode(1));
    EXPECT_EQ(0, internal->getRevertedArgsOrder());
  }
}

TEST_F(ExternalToInternal, AlignmentToDecideFollowsTheDotProductOfTheVectors) {
  struct Case {
    Math3Vector second;
    int alignment;
  };
  // The first vector is (1, 0, 0), so the dot product is simply the second vector's x: 0.5 gives
  // 2, -0.5 gives 3, and 1e-9 of either sign counts as perpendicular and gives 0. A vector without
  // usable length has no direction to compare, so the request value 1 stays.
  const Case cases[] = {
      {Math3Vector(0.5, 1.0, 0.0), 2},
      {Math3Vector(-0.5, 1.0, 0.0), 3},
      {Math3Vector(1e-9, 1.0, 0.0), 0},
      {Math3Vector(-1e-9, 1.0, 0.0), 0},
      {Math3Vector(0.0, 0.0, 0.0), 1},
      {Math3Vector(1e-7, 0.0, 0.0), 1},  // norm below the linear tolerance
  };
  for (Case const& c : cases) {
    TestExtConstraint angle(options);
    angle.setArg(0, object(QNT3DGeomObject::OBJ_EXT_LINE, "l1", Math3Vector(1.0, 0.0, 0.0)));
    angle.setArg(1, object(QNT3DGeomObject::OBJ_EXT_LINE, "l2", c.second));
    // Alignment 1 asks the conversion to decide; the other values are results or the caller's own
    // choice.
    angle.setAlignment(1);
    std::unique_ptr<QNT3DGeomIntConstraint> internal(angle.complete(new TestIntConstraint(options), tolerances));
    ASSERT_NE(nullptr, internal);
    EXPECT_EQ(c.alignment, internal->alignment()) << c.second.getX();
  }
  TestExtConstraint fixed(options);
  fixed.setArg(0, object(QNT3DGeomObject::OBJ_EXT_LINE, "l1", Math3Vector(1.0, 0.0, 0.0)));
  fixed.setArg(1, object(QNT3DGeomObject::OBJ_EXT_LINE, "l2", Math3Vector(-1.0, 0.0, 0.0)));
  // The vectors are opposite, with a dot product of -1, so a decision would have given 3. The 2
  // shows that none was made.
  fixed.setAlignment(2);
  std::unique_ptr<QNT3DGeomIntConstraint> internal(fixed.complete(new TestIntConstraint(options), tolerances));
  EXPECT_EQ(2, internal->alignment()) << "a given alignment is kept";
}

TEST_F(ExternalToInternal, MissingArgumentsAreRefusedExceptARadiusSecond) {
  TestObject* circle = object(QNT3DGeomObject::OBJ_EXT_CIRCLE, "ci");
  struct Case {
    QNT3DGeomConstraint::ConstraintType type;
    bool first, second;
    int alignment;
    bool converts;
  };
  // A radius converts with its first argument alone, while the distance lacks its second and the
  // angle its first and both are refused. Alignment 1 needs two vectors, which is why it stops the
  // radius that converts with alignment 0.
  const Case cases[] = {
      {QNT3DGeomConstraint::CON_RADIUS, true, false, 0, true},
      {QNT3DGeomConstraint::CON_RADIUS, true, false, 1, false},  // nothing to decide the alignment from
      {QNT3DGeomConstraint::CON_RADIUS, false, false, 0, false},
      {QNT3DGeomConstraint::CON_DISTANCE, true, false, 0, false},
      {QNT3DGeomConstraint::CON_ANGLE, false, true, 0, false},
  };
  for (Case const& c : cases) {
    TestExtConstraint partial(options, c.type);
    if (c.first) partial.setArg(0, circle);
    if (c.second) partial.setArg(1, circle);
    partial.setAlignment(c.alignment);
    std::unique_ptr<QNT3DGeomIntConstraint> internal(partial.complete(new TestIntConstraint(options), tolerances));
    EXPECT_EQ(c.converts, internal != nullptr) << c.type << " " << c.alignment;
    if (internal != nullptr) {
      EXPECT_EQ(circle, internal->getArg(0));
      EXPECT_EQ(nullptr, internal->getArg(1));
    }
  }
  EXPECT_EQ(nullptr, constraint.complete(nullptr, tolerances));
}

TEST_F(ExternalToInternal, ResolvedOrientationsAreWrittenBackOnlyWhenTheClassSaysSo) {
  constraint.setArg(0, object(QNT3DGeomObject::OBJ_EXT_POINT, "pt"));
  constraint.setArg(1, object(QNT3DGeomObject::OBJ_EXT_PLANE, "pl"));
  constraint.setOrient(1, 1);
  for (bool accepted : {true, false}) {
    TestIntConstraint* internal = new TestIntConstraint(options);
    // The hook receives the orientations by reference and changes the second one in both passes.
    // Its return value decides whether the change reaches the internal constraint: true stores 3,
    // false leaves the caller's 1.
    internal->orientations = [accepted](QNTOrientation& o0, QNTOrientation& o1) {
      EXPECT_EQ(0, o0);
      // Seeing 1 again in the second pass proves that the 3 of the first pass went to the internal
      // constraint and not back into the caller-level one, which both passes share.
      EXPECT_EQ(1, o1);
      o1 = 3;
      return accepted;
    };
    std::unique_ptr<QNT3DGeomIntConstraint> converted(constraint.complete(internal, tolerances));
    EXPECT_EQ(accepted ? 3 : 1, converted->getOrient(1));
  }
}

TEST_F(ExternalToInternal, CreationWithACodeWithoutClassGivesNull) {
  constraint.setArg(0, object(QNT3DGeomObject::OBJ_EXT_POINT, "pt"));
  constraint.setArg(1, object(QNT3DGeomObject::OBJ_EXT_PLANE, "pl"));
  // Both arguments are set, so null comes from the code having no internal class and not from a
  // missing argument.
  EXPECT_EQ(nullptr, constraint.createInternalConstraint(QNT3DGeomConstraint::CON_CIRCLE_CIRCLE_CONCENTRIC, tolerances));
  EXPECT_EQ(nullptr, constraint.createInternalConstraint(QNT3DGeomConstraint::CON_DISTANCE, tolerances));
}

TEST_F(ExternalToInternal, DiscrepancyIsTheInternalOnesOrTwoWithoutInternalConstraint) {
  constraint.setArg(0, object(QNT3DGeomObject::OBJ_EXT_POINT, "pt"));
  // The value is what the test's internal constraint will report. It is set before the first call,
  // so the 2.0 that follows shows that no internal constraint was reached.
  constraint.internalDiscrepancy = 0.75;
  EXPECT_EQ(2.0, constraint.calcDiscrepancy(tolerances)) << "a distance needs its second argument";
  constraint.setArg(1, object(QNT3DGeomObject::OBJ_EXT_PLANE, "pl"));
  EXPECT_EQ(0.75, constraint.calcDiscrepancy(tolerances));
  // The arguments are still complete here; switching off the conversion alone brings back the
  // fallback value 2.0.
  constraint.convertible = false;
  EXPECT_EQ(2.0, constraint.calcDiscrepancy(tolerances));
}

TEST_F(ExternalToInternal, ArgumentsCountTheirConstraintsAndRefuseIndexTwo) {
  TestObject* a = object(QNT3DGeomObject::OBJ_EXT_POINT, "a");
  TestObject* b = object(QNT3DGeomObject::OBJ_EXT_LINE, "b");
  EXPECT_FALSE(constraint.setArg(2, a));
  // setArg is overloaded for caller-level and internal objects, so a bare nullptr would be
  // ambiguous; the cast picks the overload.
  EXPECT_FALSE(constraint.setArg(0, static_cast<QNT3DGeomExtObject*>(nullptr)));
  // Neither refused call has touched a counter. A slot that was never filled reports index -1, the
  // same answer as a slot that does not exist.
  EXPECT_EQ(0u, a->getNbOfConstraints());
  EXPECT_EQ(-1, constraint.getArgIdx(0));
  EXPECT_TRUE(constraint.setArg(0, a));
  EXPECT_TRUE(constraint.setArg(0, b));
  EXPECT_EQ(1u, a->getNbOfConstraints()) << "a replaced argument keeps its count";
  EXPECT_EQ(1u, b->getNbOfConstraints());
  EXPECT_EQ(b, constraint.getArgExt(0));
  EXPECT_EQ(b, constraint.getArg(0));
  // The object b was made second and so has index 1; the slot reports the index of the object it
  // holds, not its own number.
  EXPECT_EQ(1, constraint.getArgIdx(0));
  EXPECT_EQ(-1, constraint.getArgIdx(2));
  EXPECT_EQ(nullptr, constraint.getArgExt(2));
  EXPECT_EQ(-1, constraint.idxInternal());
  // The overload for internal objects, picked by the cast, returns false on the caller-level
  // constraint.
  EXPECT_FALSE(constraint.setArg(0, static_cast<QNT3DGeomIntObject*>(nullptr)));
}

TEST(QNT3DGeomExtConstraintWithHelpPoints, HelpPointsPerArgumentAndRefusesIndexTwo) {
  QNT3DContextOptions options;
  TestExtConstraint c(options);
  EXPECT_EQ(0u, c.getNbOfHelpPoints());
  EXPECT_TRUE(c.setHelpPoint(1, Math3Point(1.0, 2.0, 3.0)));
  EXPECT_TRUE(c.setUseHelpPoint(1, 1));
  EXPECT_FALSE(c.setHelpPoint(2, Math3Point(1.0, 1.0, 1.0)));
  EXPECT_FALSE(c.setUseHelpPoint(2, 1));
  // The two refused calls for index 2 leave the count at 1.
  EXPECT_EQ(1u, c.getNbOfHelpPoints());
  EXPECT_TRUE(c.useHelpPoint(1));
  EXPECT_FALSE(c.useHelpPoint(0));
  EXPECT_FALSE(c.useHelpPoint(2));
  EXPECT_EQ(Math3Point(1.0, 2.0, 3.0), c.getHelpPoint(1));
  // Reading a slot that does not exist gives a default point instead of failing.
  EXPECT_EQ(Math3Point(), c.getHelpPoint(2));
  // The clone is owned by the test and carries both the point and its use flag.
  std::unique_ptr<QNT3DGeomConstraint> copy(c.clone());
  EXPECT_EQ(Math3Point(1.0, 2.0, 3.0), copy->getHelpPoint(1));
  EXPECT_TRUE(copy->useHelpPoint(1));
}

}  // namespace
