/*
 * Evaluates points, derivatives and normals of an object given by one equation per coordinate.
 * Each result is computed in the object's own frame and then carried through placement_. The box
 * owns clones of its equations, and a missing equation contributes 0 to its coordinate. Calls with
 * null parameters leave the output argument untouched.
 */
#include "model/QNT3DBlackBox.h"

#include "model/QNT3DEquationBlackBox.h"

namespace {

QNT3DEquationBlackBox* copyOf(QNT3DEquationBlackBox const* equation) {
  return equation != nullptr ? equation->cloneBlackBox() : nullptr;
}

}  // namespace

// The equations are cloned, so the caller keeps its own. Parameters start out non-periodic and
// unbounded, and any nonzero surface flag is stored as 1.
QNT3DBlackBox::QNT3DBlackBox(QNT3DEquationBlackBox const* x, QNT3DEquationBlackBox const* y,
                             QNT3DEquationBlackBox const* z, unsigned char surface)
    : equations_{copyOf(x), copyOf(y), copyOf(z)},
      nonPeriodic_{1, 1},
      lower_{0.0, 0.0},
      upper_{0.0, 0.0},
      surface_(surface != 0 ? 1 : 0),
      bounded_{0, 0} {}

QNT3DBlackBox::~QNT3DBlackBox() {
  for (QNT3DEquationBlackBox* equation : equations_)
    delete equation;
}

// The constructor clones the equations again, so the two boxes share none. State it does not take
// must be carried over by the setters below; a new field needs a line here too.
QNT3DBlackBox* QNT3DBlackBox::clone() const {
  QNT3DBlackBox* copy = new QNT3DBlackBox(equations_[0], equations_[1], equations_[2], surface_);
  copy->setTransformation(placement_);
  copy->setNonPeriodic(nonPeriodic_);
  copy->setBounds(lower_, upper_, bounded_);
  return copy;
}

// The new transformation multiplies from the left, so it acts after the placement already held.
void QNT3DBlackBox::applyTransformation(QNT3DTransformation const& t) { placement_ = t * placement_; }

void QNT3DBlackBox::setNonPeriodic(unsigned char const* flags) {
  if (flags == nullptr)
    return;
  for (unsigned int i = 0; i < getNumberOfParameters(); ++i)
    nonPeriodic_[i] = flags[i];
}

unsigned char QNT3DBlackBox::getNonPeriodic(unsigned int i) const {
  // An index past the last parameter reads as non-periodic.
  return i < getNumberOfParameters() ? nonPeriodic_[i] : 1;
}

void QNT3DBlackBox::setBounds(double const* lower, double const* upper, unsigned char const* bounded) {
  if (lower == nullptr || upper == nullptr)
    return;
  for (unsigned int i = 0; i < getNumberOfParameters(); ++i) {
    lower_[i] = lower[i];
    upper_[i] = upper[i];
    // Without flags the new limits are stored but the earlier bounded state stays.
    if (bounded != nullptr)
      bounded_[i] = bounded[i];
  }
}

void QNT3DBlackBox::getBounds(double* lower, double* upper, unsigned char* bounded) const {
  if (lower == nullptr || upper == nullptr)
    return;
  for (unsigned int i = 0; i < getNumberOfParameters(); ++i) {
    lower[i] = lower_[i];
    upper[i] = upper_[i];
    if (bounded != nullptr)
      bounded[i] = bounded_[i];
  }
}

unsigned char QNT3DBlackBox::getBounded(unsigned int i) const { return i < getNumberOfParameters() ? bounded_[i] : 0; }

void QNT3DBlackBox::evalPoint(double const* parameters, Math3Point& point) const {
  if (parameters == nullptr)
    return;
  double coordinates[3];
  for (unsigned int k = 0; k < 3; ++k)
    coordinates[k] = equations_[k] != nullptr ? equations_[k]->eval(parameters) : 0.0;
  point = placement_ * Math3Point(coordinates);
}

// Leaves placement_ out, so evalNormal can combine two derivatives before placing the result once.
Math3Vector QNT3DBlackBox::derivative(double const* parameters, unsigned int d) const {
  double coordinates[3];
  for (unsigned int k = 0; k < 3; ++k)
    coordinates[k] = equations_[k] != nullptr ? equations_[k]->evalFirstDeriv(d, parameters) : 0.0;
  return Math3Vector(coordinates[0], coordinates[1], coordinates[2]);
}

void QNT3DBlackBox::evalVector(double const* parameters, Math3Vector& vector, unsigned int d) const {
  // d selects the parameter to differentiate by, 0 or 1; for any other the vector keeps its old
  // value.
  if (parameters == nullptr || d >= 2)
    return;
  vector = placement_ * derivative(parameters, d);
}

void QNT3DBlackBox::evalNormal(double const* parameters, Math3Vector& normal) const {
  if (parameters == nullptr)
    return;
  // Derivatives (1,0,0) and (0,1,0) give (0,0,1) before placement. The result is not scaled to
  // unit length here, and parallel derivatives give zero.
  normal = placement_ * (derivative(parameters, 0) ^ derivative(parameters, 1));
}

// Only x and y of uv are read, as the first and second parameter.
Math3Point QNT3DBlackBox::evalPointOnSurface(Math3Point const& uv) const {
  double const parameters[2] = {uv.getX(), uv.getY()};
  Math3Point point;
  evalPoint(parameters, point);
  return point;
}

Math3Vector QNT3DBlackBox::evalVectorOnSurface(Math3Point const& uv, unsigned int d) const {
  double const parameters[2] = {uv.getX(), uv.getY()};
  // Starting from zero gives a defined answer when evalVector refuses d: d = 2 returns the zero
  // vector.
  Math3Vector vector(0.0, 0.0, 0.0);
  evalVector(parameters, vector, d);
  return vector;
}

Math3Vector QNT3DBlackBox::evalNormalOnSurface(Math3Point const& uv) const {
  double const parameters[2] = {uv.getX(), uv.getY()};
  Math3Vector normal(0.0, 0.0, 0.0);
  evalNormal(parameters, normal);
  return normal;
}
