#ifndef EQUATIONCONSTRAINTTESTSUPPORT_H
#define EQUATIONCONSTRAINTTESTSUPPORT_H

// Two free variables of 3.0 and 2.5 for the user equation constraints, and their text forms.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "context/QNT3DContextOptions.h"
#include "equations/QNTEPStream.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DGeomConstraint.h"
#include "model/QNT3DIntVariable.h"

namespace equationtest {

class TwoVariables : public ::testing::Test {
protected:
  // The variables' unknowns and names.
  TwoVariables(long first, long second, char const* nameA, char const* nameB)
      : tolerances(1e-4, 1e-6), a(options, 3.0, 0, first), b(options, 2.5, 0, second), both{&a, &b} {
    a.setName(nameA);
    b.setName(nameB);
  }

  static std::string written(QNT3DGeomConstraint const& c) {
    std::ostringstream out;
    QNTEPStream stream(out);
    c.write(stream);
    return out.str();
  }

  QNT3DContextOptions options;
  QNT3DTolerances tolerances;
  QNT3DIntVariable a, b;
  QNT3DIntVariable* both[2];
};

}  // namespace equationtest

#endif
