#ifndef QNT3DCONPAIRCODES_H
#define QNT3DCONPAIRCODES_H

#include "model/QNT3DGeomConstraint.h"

class QNT3DGeomExtConstraint;

// The internal class that a caller-level distance, coincidence, concentricity or tangency
// becomes, by the kinds of its two arguments taken in ascending order (the order in which
// the internal classes take them). CON_NONE where the pair has no class of that kind. The
// angle's classes (angle, parallelism, perpendicularity) work on the arguments' directions
// whatever their kinds, so they take any two kinds that have one (takesAngle).
class QNT3DConPairCodes {
public:
  typedef QNT3DGeomConstraint::ConstraintType Code;

  struct Row {
    int low, high;  // external object kinds 1-8, low <= high
    Code distance;
    // A fixed distance below the linear tolerance becomes this class instead, or only when
    // an argument is measured by its model (measure mode 1) if modeDecides is set.
    Code zeroDistance;
    bool modeDecides;
    Code coincidence;
    Code concentricity;
    Code tangency;
  };

  // The row of the constraint's argument kinds; null when an argument is missing or of a kind
  // outside 1-8.
  static Row const* of(QNT3DGeomExtConstraint const& constraint);
  // The row of two kinds in either order; null outside 1-8.
  static Row const* of(int first, int second);
  // Whether both kinds have a direction for an angle's classes to read: a line's, a plane's,
  // circle's or cylinder's axis. A point, sphere, curve or surface has none.
  static bool takesAngle(int first, int second);
};

#endif
