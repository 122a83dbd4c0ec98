/*
 * Stores a point, an axis and a radius, and supplies the solver with their equations and
 * variables. Point and axis take part through the common equations; the radius joins only while it
 * is free, through QNT3DFreeRadius. The same test, isRadiusFixed, decides in the equations, the
 * variable count and the variable setup, so the three agree as long as the radius is not fixed or
 * freed between those calls.
 */
#include "model/QNT3DObjIntAxisRadius.h"

#include <sstream>

#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DFreeRadius.h"
#include "model/QNT3DRadiusText.h"

namespace {

constexpr unsigned int OWN_VARIABLES = 6;
// Equal to OWN_VARIABLES but with another meaning: this is the index after point (0 to 2) and axis
// (3 to 5), the other is a number of variables.
constexpr unsigned int RADIUS = 6;

}  // namespace

QNT3DObjIntAxisRadius::QNT3DObjIntAxisRadius(QNT3DContextOptions const& options)
    : QNT3DGeomIntObject(options), radius_(0.0) {}

QNT3DObjIntAxisRadius::QNT3DObjIntAxisRadius(QNT3DObjIntAxisRadius const& other)
    : QNT3DGeomIntObject(other), point_(other.point_), axis_(other.axis_), radius_(other.radius_) {}

QNT3DObjIntAxisRadius::~QNT3DObjIntAxisRadius() {}

bool QNT3DObjIntAxisRadius::supportsMeasureMode() const { return true; }

bool QNT3DObjIntAxisRadius::readAddParameters(std::istringstream& in) { return QNT3DReadRadiusText(in, radius_); }

unsigned int QNT3DObjIntAxisRadius::getNbOfParameters() const { return 7; }

double QNT3DObjIntAxisRadius::radius() const { return radius_; }

void QNT3DObjIntAxisRadius::setRadius(double radius) { radius_ = radius; }

// Read from the list of free parameters, not from a flag, so freeing parameter 6 by another route
// also changes this answer.
bool QNT3DObjIntAxisRadius::isRadiusFixed() const { return !isFreeFormParameter(RADIUS); }

void QNT3DObjIntAxisRadius::fixRadius(unsigned char fixed) { QNT3DFreeRadius::fix(*this, RADIUS, fixed); }

Math3Point QNT3DObjIntAxisRadius::point() const { return point_; }

Math3Vector QNT3DObjIntAxisRadius::vector() const { return axis_; }

void QNT3DObjIntAxisRadius::setPoint(double x, double y, double z) { point_.setCoord(x, y, z); }

void QNT3DObjIntAxisRadius::setVector(double x, double y, double z) { axis_.setCoord(x, y, z); }

void QNT3DObjIntAxisRadius::setPoint(Math3Point const& point) { point_ = point; }

void QNT3DObjIntAxisRadius::setVector(Math3Vector const& vector) { axis_ = vector; }

bool QNT3DObjIntAxisRadius::applyTransfo(QNT3DTransformation const& transformation) {
  point_ = transformation * point_;
  axis_ = transformation * axis_;
  return true;
}

bool QNT3DObjIntAxisRadius::normalizeVector(double) { return normalizeDirection(axis_); }

double QNT3DObjIntAxisRadius::getParam(unsigned int i) const {
  // The helper covers indices 0 to 5 only, so 6 is taken out beforehand.
  return i == RADIUS ? radius_ : pointVectorParam(point_, &axis_, i);
}

void QNT3DObjIntAxisRadius::setParam(unsigned int i, double value) {
  if (i == RADIUS)
    radius_ = value;
  else
    setPointVectorParam(point_, &axis_, i, value);
}

// The same for translation only, and a free radius is not included although getNbOfParameters
// reports 7.
unsigned int QNT3DObjIntAxisRadius::CMGetVarNum(bool) const { return OWN_VARIABLES; }

bool QNT3DObjIntAxisRadius::CMGenEquations(bool translationOnly, bool movingUnderConstraints, QNT3DEquations& system,
                                           QNT3DTolerances const& tolerances, bool normalise) {
  if (!CMGenCommonEquations(translationOnly, movingUnderConstraints, system, &point_, &axis_, tolerances, normalise))
    return false;
  // A fixed radius ends here with success and adds nothing; a free one makes the result depend on
  // its own equations.
  return isRadiusFixed() || QNT3DFreeRadius::genEquations(*this, radius_, system);
}

bool QNT3DObjIntAxisRadius::updateParamsOfObject(CVectorImp_double const& values) {
  // On failure the radius is left without the correction below.
  if (!QNT3DGeomIntObject::updateParamsOfObject(values)) return false;
  // Comes after the base update so that it acts on the updated radius: -0.2 becomes 0.0, while 2.5
  // stays.
  radius_ = QNT3DFreeRadius::kept(radius_);
  return true;
}

// The pair of variables for a free radius; setupVariables runs in exactly the same case.
unsigned int QNT3DObjIntAxisRadius::DOFRRGetVarNum() const { return isRadiusFixed() ? 0 : 2; }

bool QNT3DObjIntAxisRadius::DOFRRSetupVars(unsigned int*, double* bounds, double*, QNT3DEquations& system,
                                           QNT3DTolerances const&) {
  return isRadiusFixed() || QNT3DFreeRadius::setupVariables(*this, radius_, bounds, system);
}
