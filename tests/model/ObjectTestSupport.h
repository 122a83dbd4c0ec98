#ifndef OBJECTTESTSUPPORT_H
#define OBJECTTESTSUPPORT_H

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "context/QNT3DContextOptions.h"
#include "equations/QNTEPEquation.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DEquationImp.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeomIntObject.h"

// An equation system over a number of variables taken before the item under test, so that
// tests see the item's offsets, with the options it was made with.
class SystemFixture : public ::testing::Test {
protected:
  void makeSystem(unsigned int before) {
    system_.reset(QNT3DCreateEquationSystem(before, options_));
    for (unsigned int i = 0; i < before; ++i) system_->addStartPoint(-7.0);
  }
  void SetUp() override { makeSystem(5); }

  QNT3DEquations& system() { return *system_; }
  int equations() const { return system_->getNumberOfEqs(); }

  QNT3DEquationQuadratic const* quadratic(unsigned int i) const {
    QNT3DEquationQuadratic const* equation = dynamic_cast<QNT3DEquationQuadratic const*>(system_->getEquation(i));
    EXPECT_NE(equation, nullptr) << "equation " << i << " is not quadratic";
    return equation;
  }

  // The start values appended after the first `from`.
  std::vector<double> startValuesFrom(unsigned int from) const {
    std::vector<double> values;
    for (unsigned int i = from; i < system_->getStartPointsCount(); ++i) values.push_back(system_->getStartPoint(i));
    return values;
  }

  // Residual of equation i at x (one value per variable of the system).
  double residual(unsigned int i, std::vector<double> const& x) const {
    EXPECT_EQ(x.size(), system_->getNumberOfVars());
    return system_->getEquation(i)->eval(x.data());
  }

  QNT3DContextOptions options_;
  QNT3DTolerances tolerances_;
  std::unique_ptr<QNT3DEquations> system_;
};

// The motion p -> m p + t.
inline QNT3DTransformation motion(QNT3x3Matrix const& m, Math3Vector const& t) {
  QNT3DTransformation result;
  result.setMatrix(m, 0);
  result.setVector(t);
  return result;
}

// count variables, all zero but an object's own point q from variable first on.
inline std::vector<double> withOwnPoint(unsigned int count, unsigned int first, Math3Point const& q) {
  std::vector<double> x(count, 0.0);
  for (unsigned int k = 0; k < 3; ++k) x[first + k] = q.getCoord(static_cast<int>(k));
  return x;
}

// The own variables first..last that a fixation of the object holds.
inline ::testing::AssertionResult fixesVariables(QNT3DGeomIntObject const& object, bool translationOnly,
                                                 unsigned int first, unsigned int last) {
  unsigned int gotFirst = 99, gotLast = 99;
  if (!object.CMGetFixedVars(translationOnly, gotFirst, gotLast))
    return ::testing::AssertionFailure() << "no fixation";
  if (gotFirst != first || gotLast != last)
    return ::testing::AssertionFailure() << "fixes " << gotFirst << ".." << gotLast;
  return ::testing::AssertionSuccess();
}

// The degree-of-freedom slots an object lists, checked against its count.
inline std::vector<int> dofList(QNT3DGeomObject const& object, unsigned char sixVariables) {
  QNT3DDOFRRVariables slots[DOFRR_SLOT_COUNT];
  for (QNT3DDOFRRVariables& slot : slots) slot = DOFRR_SLOT_COUNT;
  if (!object.getDOFVars(sixVariables, slots)) return {-1};
  std::vector<int> list(slots, slots + object.getNbDOF(sixVariables));
  EXPECT_EQ(slots[object.getNbDOF(sixVariables)], DOFRR_SLOT_COUNT) << "written past the count";
  return list;
}

// The equation processor's equation below an adapter.
template <class Equation>
Equation const* processorEquation(QNT3DEquation const* equation) {
  if (!equation || !equation->getEquationImp()) return nullptr;
  return dynamic_cast<Equation const*>(equation->getEquationImp()->getEquationQNTEP());
}

#endif
