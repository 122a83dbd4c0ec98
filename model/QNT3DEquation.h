#ifndef QNT3DEQUATION_H
#define QNT3DEQUATION_H

#include <ostream>

#include "foundation/QNTString.h"

class nbstream;
class QNT3DEquationImp;
class QNT3DEquationQuadratic;

// The geometric solver's view of one equation. Every kind is a facade that owns one
// implementation object (QNT3DEquationImp), which owns one equation of the equation processor;
// either may be missing. The common operations below forward to the implementation object and
// give the empty result (false, 0, 0.0, an empty text, null) when it is missing: an equation
// without a lower layer is a valid empty object. Everything a copy or a derivative returns
// belongs to the caller, who deletes it through the virtual destructor.
class QNT3DEquation {
public:
  QNT3DEquation() = default;
  QNT3DEquation(QNT3DEquation const&) = delete;
  QNT3DEquation& operator=(QNT3DEquation const&) = delete;
  virtual ~QNT3DEquation();

  virtual bool setComment(QNTString const& comment);
  // The same from plain text, without a string record in between (the processor keeps its
  // own copy of the text).
  bool setComment(char const* comment);
  virtual QNTString getComment() const;
  virtual bool fixVariable(unsigned int i, double value);
  virtual QNT3DEquation* clone() const = 0;
  // A copy over n variables: variable i becomes map[i], or the constant values[i] when
  // fixed[i] is set (tables indexed by this equation's variables). Null when the equation
  // processor cannot map the copy.
  virtual QNT3DEquation* clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                               double const* values) const = 0;
  // Of the facade's own kind; without equation below it when variable i does not occur.
  virtual QNT3DEquation* getDerivative(unsigned int i) const = 0;
  virtual double eval(double const* x) const;
  virtual double evalFirstDeriv(unsigned int i, double const* x) const;
  virtual bool evalGradient(double const* x, double* gradient) const;
  virtual unsigned int getNumberOfVariables() const;
  virtual bool setNumberOfVariables(unsigned int n);
  // The coefficient of x_i alone: only quadratic equations report one, every other kind 0.0.
  virtual double getLinear(unsigned int i) const = 0;
  virtual unsigned int getPresentVariables(unsigned int* variables) const;
  virtual bool isPresent(unsigned int i) const;
  virtual bool ableToSubstituteLinear() const;
  // x_i := a * x_j + b. This equation after the change, or null when the substitution is
  // impossible (the equation is then unchanged).
  virtual QNT3DEquation* substVariable(unsigned int i, unsigned int j, double a, double b);
  virtual bool write(std::ostream& out) const;
  virtual bool write(nbstream& out) const;
  // The same object, both without equation below, or the processor's comparison of the two
  // equations (their identity).
  virtual bool operator==(QNT3DEquation const& other) const;
  virtual QNT3DEquationImp* getEquationImp() = 0;
  virtual QNT3DEquationImp const* getEquationImp() const = 0;
  // This equation when it is quadratic, else null: cheaper than a cast where every equation
  // of a system is asked.
  virtual QNT3DEquationQuadratic* asQuadratic() { return nullptr; }
};

#endif
