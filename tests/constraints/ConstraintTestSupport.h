#ifndef CONSTRAINTTESTSUPPORT_H
#define CONSTRAINTTESTSUPPORT_H

// The surroundings of one internal constraint under test: its two objects with unknowns of
// their own in a small cartesian system, an optional value variable, the constraint's reserved
// unknowns, and the reduced model's generation data over a placed rigid-set table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <memory>
#include <vector>

#include "context/QNT3DContextOptions.h"
#include "equations/QNTEPEquation.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNTMath.h"
#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DEquation.h"
#include "model/QNT3DEquationImp.h"
#include "model/QNT3DEquations.h"
#include "model/QNT3DGeoRigidSet.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DIntVariable.h"
#include "model/QNT3DObjIntCircle.h"
#include "model/QNT3DObjIntCylinder.h"
#include "model/QNT3DObjIntLine.h"
#include "model/QNT3DObjIntPlane.h"
#include "model/QNT3DObjIntPoint.h"
#include "model/QNT3DObjIntSphere.h"
#include "modelisation/QNT3DDOFRRContexts.h"
#include "modelisation/QNT3DDOFRREqData.h"
#include "modelisation/QNT3DDOFRREvalProc.h"
#include "modelisation/QNT3DEqSystemPreprocessor.h"
#include "modelisation/ReducedModelTestSupport.h"
#include "support/EquationDerivativeChecker.h"

namespace constrainttest {

// Linear tolerance of the tests: large enough that the tolerance comparisons show.
constexpr double LIN_TOL = 1e-4;
constexpr double ANG_TOL = 1e-6;

inline Math3Vector unit(Math3Vector v) {
  v.normalize(0.0);
  return v;
}

// The motion p -> p + t.
inline QNT3DTransformation translation(Math3Vector const& t) {
  QNT3DTransformation result;
  result.setVector(t);
  return result;
}

// The rotation by angle a about the z axis through the origin, then the translation t.
inline QNT3DTransformation turnAboutZ(double a, Math3Vector const& t) {
  double const c = std::cos(a), s = std::sin(a);
  double const rows[3][3] = {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
  double const v[3] = {t.getX(), t.getY(), t.getZ()};
  return QNT3DTransformation(rows, v, QNTString(""));
}

inline ::testing::AssertionResult near(Math3Vector const& got, Math3Vector const& want, double tol = 1e-12) {
  if ((got - want).getNorm() <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.getX() << ", " << got.getY() << ", " << got.getZ()
                                       << ") instead of (" << want.getX() << ", " << want.getY() << ", "
                                       << want.getZ() << ")";
}

// Comes first among the fixtures' bases, so that the objects can take the options.
struct WithOptions {
  QNT3DContextOptions options;
};

// Two rigid sets with the given indices and objects on them, owned here.
class TwoSetObjects {
public:
  TwoSetObjects(QNT3DContextOptions const& options, int first)
      : options_(options),
        sets_{QNT3DGeoRigidSet(options, first, QNTString("r0"), 0, -1, nullptr),
              QNT3DGeoRigidSet(options, first + 1, QNTString("r1"), 0, -1, nullptr)} {}

  // Set 0 or 1 of the two.
  QNT3DObjIntPoint* point(Math3Point const& p, unsigned int set = 0) {
    QNT3DObjIntPoint* object = new QNT3DObjIntPoint(options_);
    object->setPoint(p);
    return keep(object, set);
  }
  QNT3DObjIntLine* line(Math3Point const& q, Math3Vector const& v, unsigned int set = 1) {
    QNT3DObjIntLine* object = new QNT3DObjIntLine(options_);
    object->setPoint(q);
    object->setVector(v);
    return keep(object, set);
  }
  QNT3DObjIntPlane* plane(Math3Point const& q, Math3Vector const& n, unsigned int set = 1) {
    QNT3DObjIntPlane* object = new QNT3DObjIntPlane(options_);
    object->setPoint(q);
    object->setVector(n);
    return keep(object, set);
  }
  // A free radius becomes an unknown of its own in the cartesian fixture.
  QNT3DObjIntCircle* circle(Math3Point const& c, Math3Vector const& n, double r, unsigned int set = 1,
                            bool freeRadius = false) {
    QNT3DObjIntCircle* object = new QNT3DObjIntCircle(options_);
    object->setPoint(c);
    object->setVector(n);
    object->setRadius(r);
    if (freeRadius) object->fixRadius(0);
    return keep(object, set);
  }
  // A free radius (fixed false) becomes an unknown of the cartesian system.
  QNT3DObjIntCylinder* cylinder(Math3Point const& a, Math3Vector const& u, double radius, bool fixed = true,
                                unsigned int set = 1) {
    QNT3DObjIntCylinder* object = new QNT3DObjIntCylinder(options_);
    object->setPoint(a);
    object->setVector(u);
    object->setRadius(radius);
    object->fixRadius(fixed);
    return keep(object, set);
  }
  QNT3DObjIntSphere* sphere(Math3Point const& c, double radius, bool fixed = true, unsigned int set = 1) {
    QNT3DObjIntSphere* object = new QNT3DObjIntSphere(options_);
    object->setPoint(c);
    object->setRadius(radius);
    object->fixRadius(fixed);
    return keep(object, set);
  }
  QNT3DGeoRigidSet& rigidSet(unsigned int set) { return sets_[set]; }
  std::vector<std::unique_ptr<QNT3DGeomIntObject>> const& objects() const { return objects_; }

private:
  template <class Object>
  Object* keep(Object* object, unsigned int set) {
    object->setRigidSet(&sets_[set]);
    objects_.emplace_back(object);
    return object;
  }

  QNT3DContextOptions const& options_;
  QNT3DGeoRigidSet sets_[2];
  std::vector<std::unique_ptr<QNT3DGeomIntObject>> objects_;
};

inline void bind(QNT3DGeomIntConstraint& c, QNT3DGeomIntObject* a, QNT3DGeomIntObject* b) {
  ASSERT_TRUE(c.setArg(0u, a));
  ASSERT_TRUE(c.setArg(1u, b));
}

// The cartesian side: rigid sets 0 and 1 and a small equation system.
class ConstraintFixture : public ::testing::Test, public WithOptions, public TwoSetObjects {
protected:
  ConstraintFixture() : TwoSetObjects(options, 0), tolerances(LIN_TOL, ANG_TOL) {}

  // A variable of the geometry with the value; its unknown comes with generate().
  QNT3DIntVariable* variable(double value) {
    variable_.reset(new QNT3DIntVariable(options, value, 0, -1));
    return variable_.get();
  }

  // The cartesian system as the twelve-variable model lays it out: two unrelated unknowns,
  // every object's own unknowns started at its geometry (a free radius after them), the variable's unknown, then the
  // constraint's reserved ones from its first equation variable on. Generates the equations
  // and answers CMGenEquations.
  bool generate(QNT3DGeomIntConstraint& c, bool translationOnly = false, bool normalise = false) {
    unsigned int n = 2;
    std::vector<double> start(2, -7.0);
    for (auto const& object : objects()) {
      object->setEquationFirstVarIdx(QNT3DEquationVariable(n));
      Math3Point const p = object->point();
      for (int k = 0; k < 3; ++k) start.push_back(p.getCoord(k));
      n += 3;
      if (hasDirection(*object)) {
        Math3Vector const v = object->vector();
        for (int k = 0; k < 3; ++k) start.push_back(v.getCoord(k));
        n += 3;
      }
      if (hasFreeRadius(*object)) {
        object->setEquationFirstParIdx(QNT3DEquationVariable(n++));
        start.push_back(object->radius());
      }
    }
    if (variable_) {
      variable_->setEquationFirstVarIdx(QNT3DEquationVariable(n++));
      start.push_back(variable_->value());
    }
    c.setEquationFirstVarIdx(QNT3DEquationVariable(n));
    reserved = c.CMGetVarNum(translationOnly, tolerances);
    firstReserved = n;
    n += reserved + spare;
    start.resize(n, 0.0);
    system.reset(QNT3DCreateEquationSystem(n, options));
    for (double s : start) system->addStartPoint(s);
    return c.CMGenEquations(translationOnly, *system, tolerances, normalise);
  }

  int equations() const { return system->getNumberOfEqs(); }
  // The system's start values: the objects' geometry and the constraint's start values.
  std::vector<double> startPoint() const {
    std::vector<double> x(system->getNumberOfVars(), 0.0);
    for (unsigned int i = 0; i < x.size(); ++i) x[i] = system->getStartPoint(i);
    return x;
  }
  double residual(unsigned int i, std::vector<double> const& x) const { return system->getEquation(i)->eval(x.data()); }
  double largestResidual(std::vector<double> const& x) const {
    double largest = 0.0;
    for (int i = 0; i < equations(); ++i) largest = std::max(largest, std::fabs(residual(i, x)));
    return largest;
  }
  std::string comment(unsigned int i) const { return system->getEquation(i)->getComment().c_str(); }
  // The processor's equation below equation i; null when there is none.
  QNTEPEquation const* processorEquation(int i) const {
    QNT3DEquation const* equation = system->getEquation(i);
    return equation && equation->getEquationImp()
               ? dynamic_cast<QNTEPEquation const*>(equation->getEquationImp()->getEquationQNTEP())
               : nullptr;
  }
  // How many of the constraint's reserved unknowns the equations reach: one past the highest
  // unknown from firstReserved on that some equation names (0 when none does).
  unsigned int usedReserved() const {
    unsigned int used = 0;
    std::vector<unsigned int> present(system->getNumberOfVars() + 1);
    for (int i = 0; i < equations(); ++i) {
      QNTEPEquation const* below = processorEquation(i);
      if (below == nullptr) continue;
      unsigned int const count = below->GetPresentVariables(present.data());
      for (unsigned int j = 0; j < count; ++j)
        if (present[j] >= firstReserved) used = std::max(used, present[j] - firstReserved + 1);
    }
    return used;
  }
  // Every equation's analytic derivatives against central differences at x.
  ::testing::AssertionResult derivativesHold(std::vector<double> const& x,
                                             DerivativeCheckOptions const& checks = DerivativeCheckOptions()) const {
    for (int i = 0; i < equations(); ++i) {
      QNTEPEquation const* below = processorEquation(i);
      if (below == nullptr) return ::testing::AssertionFailure() << "equation " << i << " has no processor equation";
      ::testing::AssertionResult result = CheckEquationDerivatives(*below, x, checks);
      if (!result) return result << " (equation " << i << ")";
    }
    return ::testing::AssertionSuccess();
  }

  // Solves the generated system from its start values and moves every object (and the
  // variable) to the solution; the processor's result code.
  int solveAndApply() {
    std::vector<double> x(system->getNumberOfVars(), 0.0);
    double discrepancy = 0.0;
    QNT3DEquations::Tuner tuner;
    int const result = system->solveSystemOfEquations(&tuner, x.data(), &discrepancy, nullptr, nullptr);
    for (auto const& object : objects()) {
      long const f = object->getEquationFirstVarIdx();
      object->setPoint(x[f], x[f + 1], x[f + 2]);
      if (hasDirection(*object)) object->setVector(x[f + 3], x[f + 4], x[f + 5]);
      if (hasFreeRadius(*object)) object->setRadius(x[object->getEquationFirstParIdx()]);
    }
    if (variable_) variable_->setValue(x[variable_->getEquationFirstVarIdx()]);
    return result;
  }

  // Whether the equations leave the spare unknowns after the reserved ones alone.
  ::testing::AssertionResult keepsToItsReservation(std::vector<double> const& x) const {
    return leavesAlone(x, firstReserved + reserved, spare);
  }
  // Whether a change of each of the count unknowns from first leaves every residual as it was.
  ::testing::AssertionResult leavesAlone(std::vector<double> x, unsigned int first, unsigned int count) const {
    for (unsigned int k = first; k < first + count; ++k) {
      std::vector<double> before(static_cast<size_t>(equations()));
      for (int i = 0; i < equations(); ++i) before[i] = residual(i, x);
      x[k] += 1.5;
      for (int i = 0; i < equations(); ++i)
        if (residual(i, x) != before[i])
          return ::testing::AssertionFailure() << "equation " << i << " uses unknown " << k << " (" << reserved
                                               << " reserved from " << firstReserved << ")";
      x[k] -= 1.5;
    }
    return ::testing::AssertionSuccess();
  }

  QNT3DTolerances tolerances;
  std::unique_ptr<QNT3DEquations> system;
  // Unknowns that generate() lays out after the reserved ones, which no equation may use.
  unsigned int spare = 0;
  unsigned int reserved = 0;
  unsigned int firstReserved = 0;

private:
  // Points and sphere centres have three unknowns, the other objects six.
  static bool hasDirection(QNT3DGeomIntObject const& object) {
    return object.type() != QNT3DGeomObject::OBJ_INT_POINT && object.type() != QNT3DGeomObject::OBJ_INT_SPHERE;
  }
  static bool hasFreeRadius(QNT3DGeomIntObject const& object) {
    return (object.type() == QNT3DGeomObject::OBJ_INT_CIRCLE || object.type() == QNT3DGeomObject::OBJ_INT_CYLINDER ||
            object.type() == QNT3DGeomObject::OBJ_INT_SPHERE) &&
           !object.isRadiusFixed();
  }

  std::unique_ptr<QNT3DIntVariable> variable_;
};

// The reduced model's generation over a placed table (sets 1 and 2 free, 3 fixed) whose
// variable 0 stands for the constraint's value variable; the objects' sets 0 and 1 are the
// table's sets 1 and 2. Objects of one set move alike, so that distances between them, and
// with them the residuals, are those of the stored geometry.
class ReducedFixture : public ::testing::Test, public WithOptions, public TwoSetObjects {
protected:
  // The residuals are scaled by the linear coefficient: an absolute slack far below it.
  static DerivativeCheckOptions scaledOptions() {
    DerivativeCheckOptions options;
    options.absTol = 1e-12;
    return options;
  }

  explicit ReducedFixture(QNT3DTolerances const& tolerances = QNT3DTolerances(LIN_TOL, ANG_TOL))
      : TwoSetObjects(options, 1),
        table(1, 17, tolerances),
        system(QNT3DCreateEquationSystem(table.nVars(), options)),
        contexts(new QNT3DDOFRRContexts(4)),
        data(*system, table.table()),
        constraintOf(64, -1),
        bounds(2 * table.nVars(), 0.0),
        period(table.nVars(), 0.0) {
    for (unsigned int i = 0; i < table.nVars(); ++i) {
      vars.push_back(i);
      bounds[2 * i] = -1e10;
      bounds[2 * i + 1] = 1e10;
    }
    data.setContexts(contexts.get());
    data.setVars(vars.data(), static_cast<int>(vars.size()));
    data.setDomainDim(table.nVars());
    data.setBounds(bounds.data());
    data.setPeriod(period.data());
    data.setCoefLin(1e-8 / LIN_TOL);
    data.setCoefAng(1e-8 / ANG_TOL);
    data.setConForEquationArray(constraintOf.data());
    system->setPreprocessor(new QNT3DEqSystemPreprocessor(&table.table()),
                            QNT3DDOFRREvalProc::PreprocessSystemOfEquations);
  }

  // The equation's value at the table's x.
  double value(unsigned int i) {
    EXPECT_TRUE(table.table().recalculateRStransformations(table.x().data()));
    return system->getEquation(i)->eval(table.x().data());
  }
  QNT3DDOFRRContext& context(unsigned int i) { return (*contexts)[i]; }
  int equations() const { return system->getNumberOfEqs(); }
  // Every equation's Jacobian row against central differences of its values at the table's x.
  ::testing::AssertionResult derivativesHold(DerivativeCheckOptions const& checks = scaledOptions()) {
    unsigned int const m = static_cast<unsigned int>(equations());
    return CheckJacobian(
        [&](std::vector<double> const& y, std::vector<double>& f) {
          EXPECT_TRUE(table.table().recalculateRStransformations(y.data()));
          for (unsigned int i = 0; i < m; ++i) f[i] = system->getEquation(i)->eval(y.data());
        },
        [&](std::vector<double> const& y, std::vector<std::vector<double>>& J) {
          std::vector<double*> rows;
          for (unsigned int i = 0; i < m; ++i) rows.push_back(J[i].data());
          EXPECT_TRUE(system->generateJacobiMatrix(rows.data(), y.data()));
        },
        table.x(), m, checks);
  }

  reducedtest::PlacedTable table;
  std::unique_ptr<QNT3DEquations> system;
  std::unique_ptr<QNT3DDOFRRContexts> contexts;
  QNT3DDOFRREqData data;
  std::vector<int> constraintOf;
  std::vector<unsigned int> vars;
  std::vector<double> bounds;
  std::vector<double> period;
};

}  // namespace constrainttest

#endif
