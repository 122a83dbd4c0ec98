/*
 * Stores where an object's unknowns start, without checking the indices, and builds the same kind
 * of value for a free help point.
 */
#include "constraints/QNT3DConGenEqObject.h"

QNT3DConGenEqObject::QNT3DConGenEqObject(QNT3DEquationVariable const& firstVariable, unsigned char fixed,
                                         double radius, unsigned char radiusFixed,
                                         QNT3DEquationVariable const& radiusVariable)
    : firstVariable_(firstVariable),
      fixed_(fixed),
      radius_(radius),
      radiusFixed_(radiusFixed),
      radiusVariable_(radiusVariable) {}

QNT3DConGenEqObject::~QNT3DConGenEqObject() = default;

QNT3DConGenEqObject QNT3DConGenEqObject::helpPoint(long first) {
  // Index -1 together with the set flag makes the 0.0 radius a constant.
  return QNT3DConGenEqObject(QNT3DEquationVariable(first), 0, 0.0, 1, QNT3DEquationVariable(-1));
}
