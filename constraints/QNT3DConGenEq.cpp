#include "constraints/QNT3DConGenEq.h"

#include <cmath>

#include "model/QNT3DEquationQuadratic.h"
#include "model/QNT3DEquations.h"

QNT3DEquationQuadratic* QNT3DConGenEq::VariablePositivism(QNT3DEquations& equations, unsigned int w,
                                                          unsigned int& counter, QNT3DTolerances const&) {
  QNT3DEquationQuadratic* equation = equations.getNewQuadraticEquation();
  if (equation == nullptr)
    return nullptr;
  unsigned int const u = counter++;
  equation->addLinear(1.0, w);
  equation->addQuadratic(-1.0, u, u);
  equation->setComment("VariablePositivism");
  double const start = equations.getStartPoint(w);
  if (!equations.setStartPoint(u, start > 0.0 ? std::sqrt(start) : 0.0))
    return nullptr;
  return equation;
}
