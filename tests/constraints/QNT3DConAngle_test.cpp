/*
 * Checks how a caller's angle constraint turns into an internal one. The value alone picks a
 * general, parallel or perpendicular constraint, but a free variable or an axis forces the general
 * kind. The fixture creates external objects, attaches them to a constraint and converts it, so
 * arguments and axis must be set before the conversion. The later tests turn to planar angles
 * whose arguments change places, first through discrepancies and then through the equations
 * generated from an internal constraint built directly.
 */
#include "constraints/QNT3DConAngle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ConstraintTestSupport.h"
#include "constraints/QNT3DConLineLineAngle.h"
#include "model/QNT3DGeomExtObjectFactory.h"
#include "model/QNT3DIntVariable.h"

namespace {

using constrainttest::ANG_TOL;
using constrainttest::LIN_TOL;

typedef QNT3DGeomObject::ObjectType Kind;

class CallerAngle : public ::testing::Test {
protected:
  CallerAngle() : tolerances(LIN_TOL, ANG_TOL) {}

  // The fixture owns the object and its index is its position in the vector. The returned pointer
  // stays good as the vector grows, because only the unique_ptrs move.
  QNT3DGeomExtObject* object(Kind kind, Math3Vector const& v) {
    objects.emplace_back(QNT3DCreateGeomExtObject(kind, options));
    objects.back()->setIdx(static_cast<int>(objects.size()) - 1);
    objects.back()->setVector(v);
    return objects.back().get();
  }
  // The result of getInternalConstraint belongs to the caller, so it is wrapped at once.
  std::unique_ptr<QNT3DGeomIntConstraint> convert(QNT3DConAngle const& angle) {
    return std::unique_ptr<QNT3DGeomIntConstraint>(angle.getInternalConstraint(tolerances));
  }

  // Declared first and therefore destroyed last, after the objects created with it.
  QNT3DContextOptions options;
  QNT3DTolerances tolerances;
  std::vector<std::unique_ptr<QNT3DGeomExtObject>> objects;
};

TEST_F(CallerAngle, AValueNearAParallelOrPerpendicularTurnChoosesThatClass) {
  struct Case {
    double value;
    int code;
  };
  // Code 8 is the general angle, 9 parallel, 10 perpendicular. Whole turns drop out: 2.5 pi less 2
  // pi is pi / 2, hence 10. The rows 0.5e-6 and 2.0e-6 enclose the angular tolerance.
  const Case cases[] = {
      {3.14159, 8},  // |a - pi| is above angTol
      {QNTPI, 9},
      {-QNTPI, 8},  // refined into [-pi - e, pi + e] it stays near -pi
      {2.5 * QNTPI, 10},
      {-0.5 * QNTPI, 10},
      {0.0, 9},
      {0.5e-6, 9},
      {2.0e-6, 8},
      {2.0 * QNTPI, 9},
      {1.0, 8},
  };
  for (Case const& c : cases) {
    QNT3DConAngle angle(options, c.value);
    // The directions are perpendicular in each row, so the expected class can come only from the
    // value.
    angle.setArg(0, object(QNT3DGeomObject::OBJ_EXT_LINE, Math3Vector(1.0, 0.0, 0.0)));
    angle.setArg(1, object(QNT3DGeomObject::OBJ_EXT_LINE, Math3Vector(0.0, 1.0, 0.0)));
    EXPECT_EQ(c.code, static_cast<int>(angle.internalType(tolerances))) << c.value;
    std::unique_ptr<QNT3DGeomIntConstraint> internal = convert(angle);
    ASSERT_NE(nullptr, internal) << c.value;
    EXPECT_EQ(c.code, static_cast<int>(internal->type())) << c.value;
  }
}

TEST_F(CallerAngle, AFreeVariableOrAnAxisAlwaysMakesTheGeneralAngle) {
  QNT3DIntVariable free(options, QNTPI, 0, -1);
  QNT3DIntVariable fixed(options, QNTPI, 1, -1);
  // The stored 1.0 would give the general angle by itself, so a parallel result below must come
  // from the fixed variable's pi.
  QNT3DConAngle angle(options, 1.0);
  angle.setArg(0, object(QNT3DGeomObject::OBJ_EXT_LINE, Math3Vector(1.0, 0.0, 0.0)));
  angle.setArg(1, object(QNT3DGeomObject::OBJ_EXT_LINE, Math3Vector(-1.0, 0.0, 0.0)));
  angle.setVariable(0, &free);
  EXPECT_EQ(QNT3DGeomConstraint::CON_LINE_LINE_ANGLE, angle.internalType(tolerances));
  angle.setVariable(0, &fixed);
  EXPECT_EQ(QNT3DGeomConstraint::CON_LINE_LINE_PARALLELISM, angle.internalType(tolerances))
      << "a fixed variable is tested by its value, not the stored one";
  // Without a variable, a stored pi means parallel. The general angle expected next is thus due to
  // the axis alone.
  angle.setVariable(0, nullptr);
  angle.setParam(0, QNTPI);
  angle.setAxis(object(QNT3DGeomObject::OBJ_EXT_LINE, Math3Vector(0.0, 0.0, 1.0)));
  EXPECT_EQ(QNT3DGeomConstraint::CON_LINE_LINE_ANGLE, angle.internalType(tolerances));
  std::unique_ptr<QNT3DGeomIntConstraint> internal = convert(angle);
  ASSERT_NE(nullptr, internal);
  EXPECT_EQ(angle.axis(), internal->axis());
  EXPECT_EQ(QNTPI, internal->getParam(0));
  EXPECT_EQ(nullptr, internal->getVariable(0)) << "the conversion binds no variable";
}

// A planar angle of 0.3 about z from a plane's normal (1, 0, 0) to a line turned by 0.3: the
// internal angle takes the line first, and must still measure the caller's angle, from the
// stored value and from a bound variable alike.
TEST_F(CallerAngle, APlanarAngleKeepsItsSenseWhenTheArgumentsAreSwapped) {
  double const v = 0.3;
  QNT3DGeomExtObject* plane = object(QNT3DGeomObject::OBJ_EXT_PLANE, Math3Vector(1.0, 0.0, 0.0));
  QNT3DGeomExtObject* line = object(QNT3DGeomObject::OBJ_EXT_LINE, Math3Vector(std::cos(v), std::sin(v), 0.0));
  QNT3DGeomExtObject* axis = object(QNT3DGeomObject::OBJ_EXT_LINE, Math3Vector(0.0, 0.0, 1.0));
  QNT3DConAngle angle(options, v);
  angle.setArg(0, plane);
  angle.setArg(1, line);
  angle.setAxis(axis);
  std::unique_ptr<QNT3DGeomIntConstraint> internal = convert(angle);
  ASSERT_NE(nullptr, internal);
  EXPECT_EQ(line, internal->getArg(0));
  EXPECT_EQ(1, internal->getRevertedArgsOrder());
  EXPECT_EQ(v, internal->getParam(0)) << "the value stays in the caller's sense";
  EXPECT_LE(internal->calcDiscrepancy(tolerances), 1e-6);
  EXPECT_LE(angle.calcDiscrepancy(tolerances), 1e-6);

  QNT3DIntVariable bound(options, v, 0, -1);
  internal->setVariable(0, &bound);
  EXPECT_LE(internal->calcDiscrepancy(tolerances), 1e-6) << "a bound variable is read in the same sense";
  // The variable is read anew at each call, so no rebinding is needed. The value 2 pi - 0.3 asks
  // for a turn of -0.3, which is 0.6 away from the geometry.
  bound.setValue(2.0 * QNTPI - v);
  EXPECT_GT(internal->calcDiscrepancy(tolerances), 1e3) << "the opposite sense is a different angle";

  // The counterpart with two lines: no swap is needed, so the order flag stays 0.
  QNT3DConAngle same(options, v);
  same.setArg(0, object(QNT3DGeomObject::OBJ_EXT_LINE, Math3Vector(1.0, 0.0, 0.0)));
  same.setArg(1, line);
  same.setAxis(axis);
  std::unique_ptr<QNT3DGeomIntConstraint> kept = convert(same);
  ASSERT_NE(nullptr, kept);
  EXPECT_EQ(0, kept->getRevertedArgsOrder());
  EXPECT_EQ(v, kept->getParam(0));
  EXPECT_LE(kept->calcDiscrepancy(tolerances), 1e-6);
}

// The trigonometric equations of a variable planar angle whose arguments were swapped hold at
// the geometry that the caller's value describes.
class SwappedPlanarAngleEquations : public constrainttest::ConstraintFixture {};

TEST_F(SwappedPlanarAngleEquations, HoldAtTheCallersAngle) {
  double const v = 0.3;
  QNT3DObjIntLine* line = this->line(Math3Point(0.0), Math3Vector(std::cos(v), std::sin(v), 0.0), 1);
  QNT3DObjIntPlane* plane = this->plane(Math3Point(0.0), Math3Vector(1.0, 0.0, 0.0), 0);
  QNT3DObjIntLine* axis = this->line(Math3Point(0.0), Math3Vector(0.0, 0.0, 1.0), 0);
  axis->setIdx(2);
  // Both passes use the same geometry and value, and only the flag differs. From line to normal
  // the turn about z is -0.3. Its cosine equals that of 0.3, but the sines are -0.296 and 0.296,
  // so only the sine reveals the sense.
  for (unsigned char reverted = 0; reverted < 2; ++reverted) {
    QNT3DConLineLineAngle angle(options, v);
    constrainttest::bind(angle, line, plane);
    static_cast<QNT3DGeomConstraint&>(angle).setAxis(axis);
    angle.setRevertedArgsOrder(reverted);
    angle.setVariable(0, variable(v));
    ASSERT_TRUE(generate(angle));
    ASSERT_EQ(4, equations());
    double const largest = largestResidual(startPoint());
    if (reverted)
      EXPECT_LE(largest, 1e-12) << "the caller's angle runs from the plane to the line";
    else
      EXPECT_GT(largest, 0.1) << "unswapped, the same value describes the opposite turn";
    // Derivatives must also hold in the unswapped pass, where the residuals are not zero.
    EXPECT_TRUE(derivativesHold(startPoint()));
  }
}

}  // namespace
