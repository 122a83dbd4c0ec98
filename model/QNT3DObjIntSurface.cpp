#include "model/QNT3DObjIntSurface.h"

#include "foundation/QNTMath.h"
#include "model/QNT3DBlackBox.h"

int QNT3DObjIntSurface::_nSurfaces = 0;

QNT3DObjIntSurface::QNT3DObjIntSurface(QNT3DContextOptions const& options) : QNT3DGeomIntObject(options) {
  ++_nSurfaces;
}

QNT3DObjIntSurface::QNT3DObjIntSurface(QNT3DObjIntSurface const& other)
    : QNT3DGeomIntObject(other), box_(other.box_ ? other.box_->clone() : nullptr) {
  ++_nSurfaces;
}

QNT3DObjIntSurface::~QNT3DObjIntSurface() { --_nSurfaces; }

char const* QNT3DObjIntSurface::stype() const { return "Surface"; }

int QNT3DObjIntSurface::nObjects() const { return _nSurfaces; }

char const* QNT3DObjIntSurface::prefix() const { return "su"; }

QNT3DGeomObject::ObjectType QNT3DObjIntSurface::type() const { return OBJ_INT_SURFACE; }

bool QNT3DObjIntSurface::supportsMeasureMode() const { return false; }

unsigned int QNT3DObjIntSurface::typeAPI() const { return API_SURFACE; }

bool QNT3DObjIntSurface::readAddParameters(std::istringstream&) { return true; }

unsigned int QNT3DObjIntSurface::getNbOfParameters() const { return 0; }

bool QNT3DObjIntSurface::applyTransfo(QNT3DTransformation const& transformation) {
  if (box_) box_->applyTransformation(transformation);
  return true;
}

QNT3DBlackBox* QNT3DObjIntSurface::blackBox() { return box_.get(); }

QNT3DBlackBox const* QNT3DObjIntSurface::blackBox() const { return box_.get(); }

void QNT3DObjIntSurface::setBlackBox(QNT3DBlackBox* box) {
  if (box != box_.get()) box_.reset(box);
}

QNT3DGeomIntObject* QNT3DObjIntSurface::cloneInt() const { return new QNT3DObjIntSurface(*this); }

unsigned int QNT3DObjIntSurface::CMGetVarNum(bool) const { return QNTUIntMax; }

bool QNT3DObjIntSurface::CMGenObjFunction(bool, QNT3DEquationQuadratic*, double const*, unsigned int) { return false; }

bool QNT3DObjIntSurface::CMGenEquations(bool, bool, QNT3DEquations&, QNT3DTolerances const&, bool) {
  return box_ != nullptr;
}

bool QNT3DObjIntSurface::CMGenFixation(QNT3DEquations&, int) { return false; }

bool QNT3DObjIntSurface::CMGetFixedVars(bool, unsigned int&, unsigned int&) const { return false; }
