#ifndef SURFACECONSTRAINTTESTSUPPORT_H
#define SURFACECONSTRAINTTESTSUPPORT_H

// What the tests of the constraints with a cylinder or a sphere share: the checks of both
// models' equations that every class must pass.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "ConstraintTestSupport.h"
#include "equations/QNTEPStream.h"
#include "foundation/QNT3DElementaryGeometry.h"

namespace constrainttest {

inline ::testing::AssertionResult near(Math3Point const& got, Math3Point const& want, double tol = 1e-12) {
  return near(Math3Vector(got.getX(), got.getY(), got.getZ()), Math3Vector(want.getX(), want.getY(), want.getZ()), tol);
}

// The constraint's text form as write gives it.
inline std::string writtenForm(QNT3DGeomConstraint const& c) {
  std::ostringstream out;
  QNTEPStream stream(out);
  c.write(stream);
  return out.str();
}

class SurfaceFixture : public ConstraintFixture {
protected:
  SurfaceFixture() { spare = 4; }

  // The full model's equations: made, within the reserved unknowns, with derivatives that the
  // shared checker accepts at the start values.
  ::testing::AssertionResult generatesSoundly(QNT3DGeomIntConstraint& c, bool normalise = false) {
    if (!generate(c, false, normalise)) return ::testing::AssertionFailure() << "no equations";
    if (equations() == 0) return ::testing::AssertionFailure() << "an empty success";
    std::vector<double> const x = startPoint();
    ::testing::AssertionResult kept = keepsToItsReservation(x);
    if (!kept) return kept;
    return derivativesHold(x, quadraticOptions());
  }

  // The equations are quadratic, so that central differences are exact for any step; a wide
  // step keeps the rounding of the large terms over the linear tolerance out of them.
  static DerivativeCheckOptions quadraticOptions() {
    DerivativeCheckOptions options;
    options.step = 0.05;
    return options;
  }

  // After generate(): every residual at the start values within tol, as on a geometry that
  // satisfies the constraint when the generators start their unknowns on it.
  ::testing::AssertionResult vanishesAtStart(double tol = 1e-9) const {
    double const largest = largestResidual(startPoint());
    if (largest <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "largest residual " << largest;
  }

  // Solves the constraint's equations alone (translation only, so that the directions stay the
  // unit vectors they are) and answers the constraint's discrepancy afterwards.
  double solvedDiscrepancy(QNT3DGeomIntConstraint& c, bool normalise = false) {
    EXPECT_TRUE(generate(c, true, normalise)) << c.stype();
    EXPECT_TRUE(keepsToItsReservation(startPoint())) << c.stype();
    EXPECT_EQ(0, solveAndApply()) << c.stype();
    return c.calcDiscrepancy(tolerances);
  }
};

class SurfaceReducedFixture : public ReducedFixture {
protected:
  // The reduced model's equations: as many as the class counts, zero at a satisfied geometry,
  // with sound derivatives.
  ::testing::AssertionResult addsWhatItCounts(QNT3DGeomIntConstraint& c, bool satisfied = true,
                                              DerivativeCheckOptions const& checks = stationaryOptions()) {
    int const before = equations();
    if (!c.DOFRRGenEquations(data)) return ::testing::AssertionFailure() << "no reduced equations";
    unsigned int const added = static_cast<unsigned int>(equations() - before);
    if (added != c.DOFRREqsNumber(QNT3DTolerances(LIN_TOL, ANG_TOL), 0))
      return ::testing::AssertionFailure()
             << added << " added, " << c.DOFRREqsNumber(QNT3DTolerances(LIN_TOL, ANG_TOL), 0) << " counted";
    for (int i = before; satisfied && i < equations(); ++i)
      if (std::fabs(value(static_cast<unsigned int>(i))) > 1e-12)
        return ::testing::AssertionFailure() << "equation " << i << " is " << value(static_cast<unsigned int>(i));
    return derivativesHold(checks);
  }

  // At a satisfied angle the angle's derivatives vanish and central differences keep only
  // their rounding, a little above the common slack.
  static DerivativeCheckOptions stationaryOptions() {
    DerivativeCheckOptions options = scaledOptions();
    options.absTol = 1e-10;
    return options;
  }
};

}  // namespace constrainttest

#endif
