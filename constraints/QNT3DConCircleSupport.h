#ifndef QNT3DCONCIRCLESUPPORT_H
#define QNT3DCONCIRCLESUPPORT_H

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNTOrientation.h"

class QNT3DConDimension;
class QNT3DConGenEqObject;
class QNT3DEquations;
class QNT3DEquationQuadratic;
class QNT3DGeomObject;
class QNT3DGeomIntObject;
class QNT3DDOFRRContext;
class QNT3DDOFRREqData;

// What the constraints with a circle argument (always argument 1) share.
namespace QNT3DConCircleSupport {

// What a distance to the circle is measured to, by the circle argument's measure mode.
enum MeasureMode : QNTMeasureMode {
  MEASURE_AXIS = 0,    // the circle's axis
  MEASURE_CURVE = 1,   // "S": the circle itself at its near point
  MEASURE_AXIS_C = 2,  // "C": the axis, as 0
  MEASURE_CENTRE = 3,  // the centre point
  MEASURE_HELP = 4,    // "H": the circle at its help point; any other code too
};

// Orientation codes of the circle argument: none, still to be decided ("0"), on the side of the
// other argument's normal ("+"), on the other side ("-").
enum OrientationCode : QNTOrientation { NO_ORIENTATION = 0, UNDECIDED = 1, POSITIVE = 2, NEGATIVE = 3 };

inline bool measuresAxis(QNTMeasureMode mode) { return mode == MEASURE_AXIS || mode == MEASURE_AXIS_C; }

// A direction in the circle's plane when nothing else gives one: (-n_y, n_x, 0), or (1, 0, 0)
// when that is shorter than the linear tolerance. Not normalised.
Math3Vector fallbackDirection(Math3Vector const& normal, double linearTolerance);

// The circle point C + r g, g the direction from the centre towards the reference point
// projected onto the circle's plane (the fallback direction for a reference on the axis),
// normalised with the given tolerance.
Math3Point pointTowards(Math3Point const& centre, Math3Vector const& normal, double radius, Math3Point const& reference,
                        double linearTolerance, double normaliseTolerance);

// The help point's three unknowns from k at the start value; false when k is negative or the
// start is refused.
bool startHelpPoint(QNT3DEquations& equations, long k, Math3Point const& start);

// A reduced-model context of a's and b's rigid sets with the linear scale; false when either
// lies in no rigid set.
bool startLinear(QNT3DDOFRRContext& context, QNT3DDOFRREqData const& data, QNT3DGeomIntObject const& a,
                 QNT3DGeomIntObject const& b);

// The centres c and C, normals n and N and radii r and R of two circles.
struct TwoCircles {
  Math3Point c, C;
  Math3Vector n, N;
  double r, R;
};
TwoCircles twoCircles(QNT3DGeomObject const& first, QNT3DGeomObject const& second);

// Two reduced-model equations that turn n2 parallel to n1, tested along p1 and then p2, by the
// parallelism procedure with the given multiplier; false at the first refused one.
bool parallelism(QNT3DDOFRREqData& data, double multiplier, QNT3DGeomIntObject const& a,
                 QNT3DGeomIntObject const& b, Math3Vector const& n1, Math3Vector const& n2, Math3Vector const& p1,
                 Math3Vector const& p2);

// A squared-distance equation that ends in -w^2 over the dimension's variable w, turned into
// one that ends in -(w + offset)^2: the distance asked for is the variable shifted by the
// surface's radius. Nothing to do without a variable; false for a missing equation.
bool shiftVariableDistance(QNT3DEquationQuadratic* equation, QNT3DConDimension const& dimension, double offset);
// |P - Q|^2 - value^2 = 0, or |P - Q|^2 - (w + offset)^2 = 0 over the dimension's variable w
// (never scaled); false when the equation cannot be made.
bool shiftedDistance(QNT3DEquations& equations, QNT3DConGenEqObject const& P, QNT3DConGenEqObject const& Q,
                     double value, double offset, QNT3DConDimension const& dimension,
                     QNT3DTolerances const& tolerances, bool normalise);

}  // namespace QNT3DConCircleSupport

#endif
