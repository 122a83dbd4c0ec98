#include "model/QNT3DObjIntCylinder.h"

#include "foundation/QNTMath.h"

int QNT3DObjIntCylinder::_nCylinders = 0;

QNT3DObjIntCylinder::QNT3DObjIntCylinder(QNT3DContextOptions const& options) : QNT3DObjIntAxisRadius(options) {
  ++_nCylinders;
}

QNT3DObjIntCylinder::QNT3DObjIntCylinder(QNT3DObjIntCylinder const& other) : QNT3DObjIntAxisRadius(other) {
  ++_nCylinders;
}

QNT3DObjIntCylinder::~QNT3DObjIntCylinder() { --_nCylinders; }

char const* QNT3DObjIntCylinder::stype() const { return "Cylinder"; }

int QNT3DObjIntCylinder::nObjects() const { return _nCylinders; }

char const* QNT3DObjIntCylinder::prefix() const { return "cy"; }

QNT3DGeomObject::ObjectType QNT3DObjIntCylinder::type() const { return OBJ_INT_CYLINDER; }

unsigned int QNT3DObjIntCylinder::typeAPI() const { return API_CYLINDER; }

QNT3DGeomIntObject* QNT3DObjIntCylinder::cloneInt() const { return new QNT3DObjIntCylinder(*this); }

// The largest axis coordinate is tested once; the radius pair stays free.
bool QNT3DObjIntCylinder::CMGenFixation(QNT3DEquations& system, int first) {
  unsigned int const pivot = GetMaxVectorCoord();
  if (QNTFabs(getParam(pivot)) < DEGENERATE_COORDINATE) return true;
  return genLineFixation(system, first, pivot - 3);
}

// The axis stays; the axis point may slide along it. A degenerate axis is fixed whole.
bool QNT3DObjIntCylinder::CMGetFixedVars(bool translationOnly, unsigned int& first, unsigned int& last) const {
  getVectorFixedVars(translationOnly, first, last);
  return true;
}
