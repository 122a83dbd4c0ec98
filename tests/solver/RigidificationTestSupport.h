#ifndef RIGIDIFICATIONTESTSUPPORT_H
#define RIGIDIFICATIONTESTSUPPORT_H

// Chains and stars of rigid sets, one point each on the x axis, tied by test distances that
// hold or not as the test says.

#include <cmath>

#include "DecomposerTestSupport.h"

class RigidificationGeometry : public DecomposerGeometry {
public:
  // n rigid sets with one point each at x = set index.
  void sets(unsigned int n) {
    for (unsigned int i = 0; i < n; ++i) point(rigidSet(), static_cast<double>(i));
  }
  // A distance between the points of sets a and b (object index = set index), satisfied or not.
  DecomposerTestConstraint* tie(int a, int b, bool holds = true) {
    double const d = std::fabs(static_cast<double>(a - b));
    return distance(a, b, holds ? d : d + 1.0);
  }
};

#endif
