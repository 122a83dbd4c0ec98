/*
 * Holds a line as a point and a direction and answers the solver's questions about it. Parameters
 * 0 to 2 are the point and 3 to 5 the direction, an order the fixation relies on. For a solve,
 * CMGenEquations hands both to CMGenCommonEquations. To hold the line in place, CMGetFixedVars
 * names a range of variables to fix, and CMGenFixation adds the equations that tie the point to
 * the line. Constructors and destructor keep the instance count that nObjects reports.
 */
#include "model/QNT3DObjIntLine.h"

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DTolerances.h"
#include "foundation/QNT3DTransformation.h"
#include "foundation/QNTMath.h"

int QNT3DObjIntLine::_nLines = 0;

namespace {

constexpr unsigned int OWN_VARIABLES = 6;

// A line along the x axis stays in place under the rotation about x and the slide along it.
constexpr QNT3DDOFRRVariables DOF_SIX[] = {DOFRR_R3, DOFRR_TX};
constexpr QNT3DDOFRRVariables DOF_NINE[] = {DOFRR_R3, DOFRR_R4, DOFRR_TX};

}  // namespace

QNT3DObjIntLine::QNT3DObjIntLine(QNT3DContextOptions const& options) : QNT3DGeomIntObject(options), radius_(0.0) {
  ++_nLines;
}

QNT3DObjIntLine::QNT3DObjIntLine(QNT3DObjIntLine const& other)
    : QNT3DGeomIntObject(other), point_(other.point_), direction_(other.direction_), radius_(other.radius_) {
  // A copy counts too, because its destructor will subtract one; cloneInt comes through here.
  ++_nLines;
}

QNT3DObjIntLine::~QNT3DObjIntLine() { --_nLines; }

char const* QNT3DObjIntLine::stype() const { return "Line"; }

int QNT3DObjIntLine::nObjects() const { return _nLines; }

char const* QNT3DObjIntLine::prefix() const { return "ln"; }

QNT3DGeomObject::ObjectType QNT3DObjIntLine::type() const { return OBJ_INT_LINE; }

bool QNT3DObjIntLine::supportsMeasureMode() const { return false; }

unsigned int QNT3DObjIntLine::typeAPI() const { return API_LINE; }

bool QNT3DObjIntLine::readAddParameters(std::istringstream&) { return true; }

unsigned int QNT3DObjIntLine::getNbOfParameters() const { return 6; }

double QNT3DObjIntLine::radius() const { return radius_; }

void QNT3DObjIntLine::setRadius(double radius) { radius_ = radius; }

Math3Point QNT3DObjIntLine::point() const { return point_; }

Math3Vector QNT3DObjIntLine::vector() const { return direction_; }

void QNT3DObjIntLine::setPoint(double x, double y, double z) { point_.setCoord(x, y, z); }

void QNT3DObjIntLine::setVector(double x, double y, double z) { direction_.setCoord(x, y, z); }

void QNT3DObjIntLine::setPoint(Math3Point const& point) { point_ = point; }

void QNT3DObjIntLine::setVector(Math3Vector const& vector) { direction_ = vector; }

bool QNT3DObjIntLine::applyTransfo(QNT3DTransformation const& transformation) {
  point_ = transformation * point_;
  direction_ = transformation * direction_;
  return true;
}

// The tolerance argument is ignored; the direction is changed in place and the result is that of
// normalizeDirection.
bool QNT3DObjIntLine::normalizeVector(double) { return normalizeDirection(direction_); }

double QNT3DObjIntLine::getParam(unsigned int i) const { return pointVectorParam(point_, &direction_, i); }

void QNT3DObjIntLine::setParam(unsigned int i, double value) { setPointVectorParam(point_, &direction_, i, value); }

bool QNT3DObjIntLine::isObjectMoved(QNT3DTransformation const& transformation,
                                    QNT3DTolerances const& tolerances) const {
  // The moved point is measured against the unmoved line: for a line along x, a shift of (5, 0, 0)
  // gives 0 and one of (0, 2, 0) gives 2.
  double const distance = QNT3DCalcPointLineDistance(transformation * point_, point_, direction_);
  if (QNTFabs(distance) >= tolerances.getLinearTolerance()) return true;
  // A rotation about point_ leaves that distance at 0, so the direction needs a test of its own.
  return isVectorTurned(direction_, transformation * direction_, tolerances.getAngularTolerance());
}

unsigned int QNT3DObjIntLine::getNbDOF(unsigned char sixVariables) const {
  // A nonzero flag picks the table with 2 entries, zero the one with 3; sizeof keeps the count in
  // step with the tables.
  return sixVariables ? sizeof DOF_SIX / sizeof DOF_SIX[0] : sizeof DOF_NINE / sizeof DOF_NINE[0];
}

bool QNT3DObjIntLine::getDOFVars(unsigned char sixVariables, QNT3DDOFRRVariables* variables) const {
  return copyDOFVars(sixVariables ? DOF_SIX : DOF_NINE, getNbDOF(sixVariables), variables);
}

QNT3DGeomIntObject* QNT3DObjIntLine::cloneInt() const { return new QNT3DObjIntLine(*this); }

unsigned int QNT3DObjIntLine::CMGetVarNum(bool) const { return OWN_VARIABLES; }

bool QNT3DObjIntLine::CMGenEquations(bool translationOnly, bool movingUnderConstraints, QNT3DEquations& system,
                                     QNT3DTolerances const& tolerances, bool normalise) {
  return CMGenCommonEquations(translationOnly, movingUnderConstraints, system, &point_, &direction_, tolerances,
                              normalise);
}

bool QNT3DObjIntLine::CMGenFixation(QNT3DEquations& system, int first) {
  // Looks for a direction coordinate, index 3 to 5, that is clearly not zero. A pivot of 5 passes
  // axis 2 to genLineFixation; for a zero direction the loop runs down to 2, which is a point
  // index, and no equation is added.
  unsigned int pivot = GetMaxVectorCoord();
  while (pivot > 2 && QNTFabs(getParam(pivot)) < DEGENERATE_COORDINATE) --pivot;
  if (pivot == 2) return true;
  return genLineFixation(system, first, pivot - 3);
}

// The direction stays; the point may slide along the line. A degenerate line is fixed whole.
bool QNT3DObjIntLine::CMGetFixedVars(bool translationOnly, unsigned int& first, unsigned int& last) const {
  getVectorFixedVars(translationOnly, first, last);
  return true;
}
