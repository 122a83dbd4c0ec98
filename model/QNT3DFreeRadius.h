#ifndef QNT3DFREERADIUS_H
#define QNT3DFREERADIUS_H

class QNT3DEquations;
class QNT3DGeomIntObject;

// A radius the solver may change: the model variables r (the object's first parameter
// variable P) and s (P + 1), tied by r - s*s = 0 so that the solved radius cannot be
// negative. The tie is left unscaled whatever the normalisation option says.
class QNT3DFreeRadius {
public:
  // Twelve-variable model: r and s become the system's next two variables, r the object's
  // first parameter variable; the tie and the start values of r and s follow.
  static bool genEquations(QNT3DGeomIntObject& object, double radius, QNT3DEquations& system);
  // Degree-of-freedom model: the tie, the start values and the bounds (two doubles a model
  // variable, lower then upper) of the pair that the model numbered from the object's first
  // parameter variable. False when the model gave the object no pair.
  static bool setupVariables(QNT3DGeomIntObject const& object, double radius, double* bounds, QNT3DEquations& system);
  // The radius is free exactly while its parameter is in the object's free-parameter list.
  static void fix(QNT3DGeomIntObject& object, unsigned int parameter, unsigned char fixed);
  // A solved radius as the object keeps it: below 0 it becomes 0.0.
  static double kept(double solved);
  // The start value of s. A negative radius (text input and setRadius take any value) starts s
  // at the root of its magnitude: never NaN, and not 0, where the tie's s-derivative vanishes
  // and Newton could never move s again.
  static double rootStart(double radius);

private:
  static bool addTie(QNT3DEquations& system, unsigned int r, unsigned int s);
};

#endif
