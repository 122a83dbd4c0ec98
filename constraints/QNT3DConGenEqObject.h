#ifndef QNT3DCONGENEQOBJECT_H
#define QNT3DCONGENEQOBJECT_H

#include "model/QNT3DEquationVariable.h"

// Where an object's unknowns lie in the equation system, as the equation generators see it:
// the point (or centre, or a point of the axis) at f, f+1, f+2 and the vector (direction,
// normal or axis) at f+3, f+4, f+5, plus the radius as a constant or as an unknown. A help
// point of a generator is a view of its own: (auxiliary index, not fixed, 0.0, radius fixed,
// no radius unknown). A plain value; it owns nothing.
class QNT3DConGenEqObject {
public:
  QNT3DConGenEqObject(QNT3DEquationVariable const& firstVariable, unsigned char fixed, double radius,
                      unsigned char radiusFixed, QNT3DEquationVariable const& radiusVariable);
  QNT3DConGenEqObject(QNT3DConGenEqObject const& other) = default;
  QNT3DConGenEqObject& operator=(QNT3DConGenEqObject const& other) = default;
  virtual ~QNT3DConGenEqObject();

  // Negative when the object has no unknowns.
  long firstVarIdx() const { return firstVariable_.getEqVarIdx(); }
  long vectorVarIdx() const { return firstVarIdx() + 3; }
  // -1 when the radius is no unknown.
  long radiusVarIdx() const { return radiusVariable_.getEqVarIdx(); }
  double radius() const { return radius_; }
  bool isFixed() const { return fixed_ != 0; }
  bool isRadiusFixed() const { return radiusFixed_ != 0; }

  // The view of a free help point whose three unknowns start at first.
  static QNT3DConGenEqObject helpPoint(long first);

private:
  QNT3DEquationVariable firstVariable_;
  unsigned char fixed_;
  double radius_;
  unsigned char radiusFixed_;
  QNT3DEquationVariable radiusVariable_;
};

#endif
