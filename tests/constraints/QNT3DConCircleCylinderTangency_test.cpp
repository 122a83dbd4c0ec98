#include "constraints/QNT3DConCircleCylinderTangency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SurfaceConstraintTestSupport.h"
#include "constraints/QNT3DConPairCodes.h"
#include "constraints/QNT3DConTangency.h"
#include "equations/QNTEPStream.h"
#include "model/QNT3DGeomExtObjectFactory.h"
#include "model/QNT3DGeomIntConstraintFactory.h"

using namespace constrainttest;

namespace {

typedef QNT3DConCircleCylinderTangency Tangency;

Math3Point const P(1, -2, 0.5);
Math3Vector const A = unit(Math3Vector(2, 1, -2));
Math3Vector const ACROSS = unit(Math3Vector(1, -2, 0));  // orthogonal to A
Math3Vector const B = A ^ ACROSS;
double const R = 4.0, r = 1.5;

// A circle of radius r in set 0 whose centre lies `across` from the axis along ACROSS, with
// normal B (its plane holds the axis direction) or A (its plane across the axis), and a
// cylinder of radius R about the axis through P along A in set 1. At across = R + r the circle
// touches the cylinder at P + R ACROSS.
class CircleCylinderTangency : public SurfaceFixture {
protected:
  void place(Tangency& c, double across, Math3Vector const& normal, double circleRadius = r,
             double cylinderRadius = R) {
    bind(c, circle(P + across * ACROSS, normal, circleRadius, 0), cylinder(P, A, cylinderRadius));
    c.calcHelpParam(tolerances);
  }
  Math3Point const contact = P + R * ACROSS;
};

TEST_F(CircleCylinderTangency, FactoryAndCallerLevelPairMakeIt) {
  QNT3DConPairCodes::Row const* row = QNT3DConPairCodes::of(7, 6);
  ASSERT_NE(nullptr, row);
  EXPECT_EQ(QNT3DGeomConstraint::CON_CIRCLE_CYLINDER_TANGENCY, row->tangency);
  std::unique_ptr<QNT3DGeomIntConstraint> made(QNT3DCreateGeomIntConstraint(row->tangency, options));
  ASSERT_NE(nullptr, dynamic_cast<Tangency*>(made.get()));
  EXPECT_STREQ("CircleCylinderTangency", made->stype());
  EXPECT_FALSE(made->isDimensional());
  EXPECT_EQ(2.0, made->calcDiscrepancy(tolerances));
  made->setHelpPoint(0, Math3Point(3, 3, 3));
  made->calcHelpParam(tolerances);
  EXPECT_EQ(Math3Point(), made->getHelpPoint(0)) << "no arguments: the origin";
}

TEST_F(CircleCylinderTangency, TextFormGolden) {
  Tangency c(options);
  place(c, R + r, B);
  c.getArgInt(0)->setName(QNTString("ci"));
  c.getArgInt(1)->setName(QNTString("cy"));
  c.setName(QNTString("t2"));
  std::ostringstream out;
  QNTEPStream stream(out);
  c.write(stream);
  EXPECT_EQ("CircleCylinderTangency: t2 (ci, cy)", out.str());
}

TEST_F(CircleCylinderTangency, HelpPointAndSense) {
  Tangency c(options);
  place(c, R + r, B);
  EXPECT_TRUE(near(c.getHelpPoint(0), contact, 1e-9));
  c.setDotProduct(5.0);
  EXPECT_FALSE(c.calcDotProduct(tolerances)) << "only from a help point in use";
  EXPECT_EQ(5.0, c.getDotProduct());
  c.setUseHelpPoint(0, 1);
  struct Case {
    Math3Point help;
    double sense;
  };
  // The near point's tangent runs along +A, the far point's along -A.
  Math3Point const centre = P + (R + r) * ACROSS;
  const Case cases[] = {{contact, 1.0}, {centre + r * ACROSS, -1.0}, {centre - 0.2 * ACROSS + B, 1.0}};
  for (Case const& test : cases) {
    c.setHelpPoint(0, test.help);
    EXPECT_TRUE(c.calcDotProduct(tolerances));
    EXPECT_EQ(test.sense, c.getDotProduct());
  }
  Tangency copy(c);
  EXPECT_EQ(c.getDotProduct(), copy.getDotProduct());
}

TEST_F(CircleCylinderTangency, Discrepancy) {
  struct Case {
    char const* name;
    double across;
    Math3Vector normal;
    bool help;
    Math3Vector helpShift;
    double sense, want;
  };
  double const bound = (1.0 + 100.0 * LIN_TOL) / LIN_TOL;
  const Case cases[] = {
      {"touching, plane along the axis", R + r, B, false, Math3Vector(), 0.0, 0.0},
      {"touching, plane across the axis", R + r, A, false, Math3Vector(), 0.0, 0.0},
      {"two tolerances off", R + r + 2.0 * LIN_TOL, B, false, Math3Vector(), 0.0, 2.0},
      {"inside and touching", R - r, B, false, Math3Vector(), 0.0, 0.0},
      {"far off: no candidate counts", R + r + 3.0, B, false, Math3Vector(), 0.0, bound},
      {"at the contact with its sense", R + r, B, true, Math3Vector(), 1.0, 0.0},
      {"at the contact with the other sense", R + r, B, true, Math3Vector(), -1.0, 2.0},
      {"help point off the contact", R + r, B, true, 0.01 * A, 1.0, 2.0},
  };
  for (Case const& test : cases) {
    Tangency c(options);
    place(c, test.across, test.normal);
    c.setUseHelpPoint(0, test.help);
    c.setHelpPoint(0, contact + (test.across - R - r) * ACROSS + test.helpShift);
    c.setDotProduct(test.sense);
    EXPECT_NEAR(test.want, c.calcDiscrepancy(tolerances), 1e-6) << test.name;
  }
}

// Without a help point in use in either model, and with one in the translation-only model:
// the equations lie within the reservation, take no more, are zero at the contact (every
// auxiliary unknown starts on its equation) and pass the derivative checker.
TEST_F(CircleCylinderTangency, LayoutsAreSoundAndZeroAtTheContact) {
  struct Case {
    char const* name;
    Math3Vector normal;
    bool help, translationOnly;
    unsigned int reserved;
    int equations;
  };
  const Case cases[] = {{"plane along the axis", B, false, false, 17, 17},
                        {"plane across the axis", A, false, false, 17, 17},
                        {"translation only", B, false, true, 17, 17},
                        {"help point in use", B, true, true, 22, 23}};
  for (Case const& test : cases) {
    for (bool normalise : {false, true}) {
      SCOPED_TRACE(std::string(test.name) + (normalise ? " normalised" : ""));
      Tangency c(options);
      place(c, R + r, test.normal);
      c.setUseHelpPoint(0, test.help);
      c.setDotProduct(1.0);
      ASSERT_TRUE(generate(c, test.translationOnly, normalise));
      EXPECT_EQ(test.reserved, reserved);
      EXPECT_EQ(test.equations, equations());
      std::vector<double> const x = startPoint();
      EXPECT_TRUE(keepsToItsReservation(x));
      EXPECT_TRUE(derivativesHold(x, quadraticOptions()));
      EXPECT_NEAR(0.0, largestResidual(x), 1e-9);
    }
  }
}

TEST_F(CircleCylinderTangency, RefusedEquations) {
  struct Case {
    char const* name;
    double circleRadius, cylinderRadius;
    bool help, translationOnly;
  };
  const Case cases[] = {{"zero circle radius", 0.0, R, false, true},
                        {"negative cylinder radius", r, -1.0, false, true},
                        {"help point in a turning model", r, R, true, false}};
  for (Case const& test : cases) {
    Tangency c(options);
    place(c, R + r, B, test.circleRadius, test.cylinderRadius);
    c.setUseHelpPoint(0, test.help);
    EXPECT_FALSE(generate(c, test.translationOnly)) << test.name;
  }
  Tangency unbound(options);
  std::unique_ptr<QNT3DEquations> empty(QNT3DCreateEquationSystem(4, options));
  EXPECT_FALSE(unbound.CMGenEquations(true, *empty, tolerances, false));
}

// From a circle off the cylinder the translation-only solve brings it into contact; with the
// help point in use the contact keeps the sense the caller gave.
TEST_F(CircleCylinderTangency, SolvedCircleTouchesTheCylinder) {
  struct Case {
    char const* name;
    double across;
    Math3Vector normal;
    bool help;
  };
  const Case cases[] = {{"from outside", R + r + 0.4, B, false},
                        {"plane across the axis", R + r - 0.3, A, false},
                        {"with the help point", R + r + 0.4, B, true}};
  for (Case const& test : cases) {
    for (bool normalise : {false, true}) {
      SCOPED_TRACE(std::string(test.name) + (normalise ? " normalised" : ""));
      Tangency c(options);
      place(c, test.across, test.normal);
      c.setUseHelpPoint(0, test.help);
      c.setDotProduct(1.0);
      EXPECT_GT(c.calcDiscrepancy(tolerances), 1.0);
      EXPECT_TRUE(generate(c, true, normalise));
      ASSERT_EQ(0, solveAndApply());
      // The help point follows to the contact, where the sense must still hold.
      c.calcHelpParam(tolerances);
      EXPECT_LE(c.calcDiscrepancy(tolerances), 1.0);
    }
  }
}

// The caller-level tangency hands its dot product over, and with a help point in use the
// internal class recomputes it from where that point lies.
TEST_F(CircleCylinderTangency, CallerLevelTangencyHandsOverTheSense) {
  struct Case {
    bool help;
    Math3Point helpPoint;
    double given, want;
  };
  Math3Point const centre = P + (R + r) * ACROSS;
  const Case cases[] = {{false, Math3Point(), 0.5, 0.5}, {true, contact, 0.5, 1.0}, {true, centre + r * ACROSS, 1.0, -1.0}};
  for (Case const& test : cases) {
    std::unique_ptr<QNT3DGeomExtObject> cyl(QNT3DCreateGeomExtObject(QNT3DGeomObject::OBJ_EXT_CYLINDER, options));
    std::unique_ptr<QNT3DGeomExtObject> cir(QNT3DCreateGeomExtObject(QNT3DGeomObject::OBJ_EXT_CIRCLE, options));
    cyl->setPoint(P);
    cyl->setVector(A);
    cyl->setRadius(R);
    cir->setPoint(centre);
    cir->setVector(B);
    cir->setRadius(r);
    QNT3DConTangency tangency(options);
    tangency.setArg(0, cyl.get());
    tangency.setArg(1, cir.get());
    tangency.setDotProduct(test.given);
    tangency.setUseHelpPoint(1, test.help);
    tangency.setHelpPoint(1, test.helpPoint);
    std::unique_ptr<QNT3DGeomIntConstraint> internal(tangency.getInternalConstraint(tolerances));
    Tangency const* made = dynamic_cast<Tangency const*>(internal.get());
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(test.help, made->useHelpPoint(0));
    EXPECT_EQ(test.want, made->getDotProduct()) << test.help;
  }
}

class CircleCylinderTangencyReduced : public SurfaceReducedFixture {};

TEST_F(CircleCylinderTangencyReduced, HasNoReducedForm) {
  Tangency c(options);
  bind(c, circle(P + (R + r) * ACROSS, B, r, 0), cylinder(P, A, R, true, 1));
  int const before = equations();
  EXPECT_FALSE(c.DOFRRGenEquations(data));
  EXPECT_EQ(before, equations());
  QNT3DTransformation other;
  EXPECT_FALSE(c.calcMUCTransfo(0, nullptr, nullptr, other, QNT3DTolerances(LIN_TOL, ANG_TOL)));
}

}  // namespace
