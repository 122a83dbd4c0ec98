#ifndef QNT3DEQUATIONIMP_H
#define QNT3DEQUATIONIMP_H

#include <ostream>

#include "foundation/QNTString.h"

class nbstream;
class QNTEPEquation;

// The implementation layer between a facade and the equation processor: it owns one equation
// of the processor (or none) and forwards to it. The common operations give the empty result
// (false, 0, 0.0, an empty text, null) when the equation is missing; the changes report true
// whenever an equation received them.
class QNT3DEquationImp {
public:
  QNT3DEquationImp() = default;
  QNT3DEquationImp(QNT3DEquationImp const&) = delete;
  QNT3DEquationImp& operator=(QNT3DEquationImp const&) = delete;
  virtual ~QNT3DEquationImp();

  virtual bool setComment(QNTString const& comment);
  bool setComment(char const* comment);
  virtual QNTString getComment() const;
  virtual unsigned int getNumberOfVariables() const;
  virtual bool setNumberOfVariables(unsigned int n);
  virtual bool fixVariable(unsigned int i, double value);
  virtual double eval(double const* x) const;
  virtual bool evalGradient(double const* x, double* gradient) const;
  virtual double evalFirstDeriv(unsigned int i, double const* x) const;
  virtual QNT3DEquationImp* clone() const = 0;
  virtual QNT3DEquationImp* clone(unsigned int n, unsigned int const* map, unsigned char const* fixed,
                                  double const* values) const = 0;
  virtual QNT3DEquationImp* getDerivative(unsigned int i) const = 0;
  virtual unsigned int getPresentVariables(unsigned int* variables) const;
  virtual bool isPresent(unsigned int i) const;
  virtual bool ableToSubstituteLinear() const;
  // This object after the change, null when the processor refuses it.
  virtual QNT3DEquationImp* substVariable(unsigned int i, unsigned int j, double a, double b);
  virtual bool write(std::ostream& out) const;
  virtual bool write(nbstream& out) const;
  virtual bool operator==(QNT3DEquationImp const& other) const;
  virtual QNTEPEquation* getEquationQNTEP() = 0;
  virtual QNTEPEquation const* getEquationQNTEP() const = 0;
};

#endif
