#ifndef GENERATORTESTSUPPORT_H
#define GENERATORTESTSUPPORT_H

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "constraints/QNT3DConGenEq.h"
#include "constraints/QNT3DConGenEqObject.h"
#include "context/QNT3DContextOptions.h"
#include "equations/QNTEPEquation.h"
#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DEquationImp.h"
#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"
#include "support/EquationDerivativeChecker.h"

// Systems of kVariables unknowns: objects below kAux, the generators' auxiliary unknowns from
// kAux on. Distinct tolerances, so that the three normalisation factors differ.
constexpr unsigned int kVariables = 120;
constexpr unsigned int kAux = 40;

inline QNT3DTolerances generatorTolerances() { return QNT3DTolerances(1e-5, 1e-7); }

// The normalisation factors at those tolerances.
double const kLinear = 1e-3;  // 1e-8 / 1e-5
double const kAngular = 0.1;  // 1e-8 / 1e-7
inline double squared(double x) { return 1e-8 / (2.0 * std::fabs(x) * 1e-5 + 1e-10); }
// The factor of an orthogonality through a foot point at the distance d (times the number
// of feet).
inline double footFactor(double d, double feet = 1.0) { return feet * 1e-8 / std::sqrt(2.0 * std::fabs(d) * 1e-5); }

inline std::vector<std::string> times(unsigned int n, std::string const& text) {
  return std::vector<std::string>(n, text);
}
inline std::vector<double> times(unsigned int n, double factor) { return std::vector<double>(n, factor); }
// Concatenation of table columns.
template <class T>
std::vector<T> operator+(std::vector<T> a, std::vector<T> const& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The views of objects placed at fixed indices.
inline QNT3DConGenEqObject view(long first, bool fixed = false) {
  return QNT3DConGenEqObject(QNT3DEquationVariable(first), fixed, 0.0, 1, QNT3DEquationVariable(-1));
}
inline QNT3DConGenEqObject curvedView(long first, double radius, long radiusVariable = -1, bool fixed = false) {
  return QNT3DConGenEqObject(QNT3DEquationVariable(first), fixed, radius, radiusVariable < 0,
                             QNT3DEquationVariable(radiusVariable));
}

// The start geometry of a case: points and vectors written as start values.
class StartGeometry {
public:
  explicit StartGeometry(QNT3DEquations& equations) : equations_(equations) {}
  void point(unsigned int i, Math3Point const& p) { equations_.setStartPoint(i, p); }
  void vector(unsigned int i, Math3Vector const& v) { equations_.setStartPoint(i, v); }
  void line(unsigned int i, Math3Point const& p, Math3Vector const& v) {
    point(i, p);
    vector(i + 3, v);
  }
  void value(unsigned int i, double v) { equations_.setStartPoint(i, v); }

private:
  QNT3DEquations& equations_;
};

// A generator's run: what it answered and how its counter moved.
struct GeneratorRun {
  unsigned int result = 0;
  unsigned int counter = kAux;  // the counter after the call (kAux before)
};

inline GeneratorRun answer(unsigned int result, unsigned int counter = kAux) { return GeneratorRun{result, counter}; }
inline GeneratorRun answer(void const* equation) { return GeneratorRun{equation != nullptr ? 1u : 0u, kAux}; }

// One generator call on a prepared system: counter starts at kAux, normalisation as given.
using GeneratorCall = std::function<GeneratorRun(QNT3DEquations&, unsigned char normalise)>;
using GeometrySetup = std::function<void(StartGeometry&)>;
// Values that the generator leaves to the solver, put into a configuration that satisfies it.
using Completion = std::function<void(std::vector<double>&)>;

// One row of a generator table: the start geometry, the call, and what the call must make.
struct GeneratorCase {
  char const* name;
  GeometrySetup setup;
  GeneratorCall call;
  unsigned int result;
  unsigned int advance;      // of the counter taken by reference (0 for one taken by value)
  unsigned int auxiliaries;  // distinct unknowns from kAux on that the equations use
  std::vector<std::string> comments;  // one per equation made
  std::vector<double> factors;        // the normalisation factor of each equation
  // Null: the start values (auxiliaries as seeded) satisfy every equation.
  Completion complete = nullptr;
  bool satisfiedAtStart = true;
};

class GeneratorFixture : public ::testing::Test {
protected:
  std::unique_ptr<QNT3DEquations> makeSystem() const {
    return std::unique_ptr<QNT3DEquations>(QNT3DCreateEquationSystem(kVariables, options_));
  }

  // A system with the geometry set up and the generator run on it.
  std::unique_ptr<QNT3DEquations> run(GeometrySetup const& setup, GeneratorCall const& call, unsigned char normalise,
                                      GeneratorRun& outcome) const {
    std::unique_ptr<QNT3DEquations> system = makeSystem();
    StartGeometry geometry(*system);
    setup(geometry);
    outcome = call(*system, normalise);
    return system;
  }

  static QNT3DEquationQuadratic const* quadratic(QNT3DEquations const& system, unsigned int i) {
    return dynamic_cast<QNT3DEquationQuadratic const*>(system.getEquation(i));
  }

  static std::vector<double> startValues(QNT3DEquations const& system) {
    std::vector<double> x(kVariables, 0.0);
    for (unsigned int i = 0; i < kVariables; ++i) x[i] = system.getStartPoint(i);
    return x;
  }

  // A point where no generated equation should vanish by chance.
  static std::vector<double> genericPoint() {
    std::vector<double> x(kVariables);
    for (unsigned int i = 0; i < kVariables; ++i) x[i] = 0.3 + 0.17 * std::sin(1.3 * i + 0.4) + 0.01 * i;
    return x;
  }

  static std::vector<std::string> comments(QNT3DEquations const& system) {
    std::vector<std::string> texts;
    for (int i = 0; i < system.getNumberOfEqs(); ++i)
      texts.push_back(system.getEquation(static_cast<unsigned int>(i))->getComment().c_str());
    return texts;
  }

  // Distinct unknowns from kAux on that the equations use.
  static unsigned int auxiliariesUsed(QNT3DEquations const& system) {
    std::set<unsigned int> used;
    std::vector<unsigned int> present(kVariables);
    for (int i = 0; i < system.getNumberOfEqs(); ++i) {
      unsigned int const n = system.getEquation(static_cast<unsigned int>(i))->getPresentVariables(present.data());
      for (unsigned int k = 0; k < n; ++k)
        if (present[k] >= kAux) used.insert(present[k]);
    }
    return static_cast<unsigned int>(used.size());
  }

  // Every check of one row: counts, comments, residuals at the satisfying start, derivatives
  // against central differences, and the normalisation factor of each equation.
  void checkCase(GeneratorCase const& c) const;

  QNT3DContextOptions options_;
  QNT3DTolerances tolerances_ = generatorTolerances();
};

// The equation processor's equation below an adapter.
inline QNTEPEquation const* processorEquation(QNT3DEquation const* equation) {
  if (equation == nullptr || equation->getEquationImp() == nullptr)
    return nullptr;
  return equation->getEquationImp()->getEquationQNTEP();
}

inline void GeneratorFixture::checkCase(GeneratorCase const& c) const {
  SCOPED_TRACE(c.name);
  GeneratorRun plain, scaled;
  std::unique_ptr<QNT3DEquations> system = run(c.setup, c.call, 0, plain);
  std::unique_ptr<QNT3DEquations> normalised = run(c.setup, c.call, 1, scaled);
  EXPECT_EQ(plain.result, c.result);
  EXPECT_EQ(plain.counter - kAux, c.advance);
  EXPECT_EQ(comments(*system), c.comments);
  EXPECT_EQ(auxiliariesUsed(*system), c.auxiliaries);
  EXPECT_EQ(scaled.result, c.result);
  EXPECT_EQ(scaled.counter, plain.counter);
  ASSERT_EQ(c.factors.size(), c.comments.size()) << "table row";
  ASSERT_EQ(system->getNumberOfEqs(), static_cast<int>(c.comments.size()));
  ASSERT_EQ(normalised->getNumberOfEqs(), system->getNumberOfEqs());

  std::vector<double> satisfying = startValues(*system);
  if (c.complete)
    c.complete(satisfying);
  std::vector<double> const generic = genericPoint();
  for (unsigned int i = 0; i < c.comments.size(); ++i) {
    QNT3DEquation const* equation = system->getEquation(i);
    if (c.satisfiedAtStart)
      EXPECT_NEAR(equation->eval(satisfying.data()), 0.0, 1e-9) << "equation " << i << " at the start";
    double const value = equation->eval(generic.data());
    EXPECT_GT(std::fabs(value), 1e-9) << "equation " << i << " vanishes everywhere";
    QNTEPEquation const* below = processorEquation(equation);
    ASSERT_NE(below, nullptr) << "equation " << i;
    EXPECT_TRUE(CheckEquationDerivatives(*below, generic)) << "equation " << i;
    double const expected = c.factors[i] * value;
    EXPECT_NEAR(normalised->getEquation(i)->eval(generic.data()), expected, 1e-9 * std::fabs(expected))
        << "normalisation of equation " << i;
  }
}

#endif
