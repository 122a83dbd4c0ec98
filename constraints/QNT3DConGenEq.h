#ifndef QNT3DCONGENEQ_H
#define QNT3DCONGENEQ_H

class QNT3DEquationQuadratic;
class QNT3DEquations;
class QNT3DTolerances;

// The library of equation generators through which constraints put their equations into an
// equation system. Static members only; never instantiated.
class QNT3DConGenEq {
public:
  QNT3DConGenEq() = delete;

  // Keeps the value unknown w non-negative through x[w] - u*u = 0 with u the counter's value;
  // the counter advances at once. Start of u: the square root of w's start when positive, else
  // 0.0. The equation, or null when it cannot be made or the start value not written.
  static QNT3DEquationQuadratic* VariablePositivism(QNT3DEquations& equations, unsigned int w, unsigned int& counter,
                                                    QNT3DTolerances const& tolerances);
};

#endif
