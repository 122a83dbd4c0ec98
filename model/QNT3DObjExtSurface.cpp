#include "model/QNT3DObjExtSurface.h"

#include "model/QNT3DBlackBox.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGiveBlackBoxCopy.h"

int QNT3DObjExtSurface::_nSurfaces = 0;

QNT3DObjExtSurface::QNT3DObjExtSurface(QNT3DContextOptions const& options) : QNT3DGeomExtObject(options) {
  ++_nSurfaces;
}

QNT3DObjExtSurface::QNT3DObjExtSurface(QNT3DObjExtSurface const& other)
    : QNT3DGeomExtObject(other), box_(other.box_ ? other.box_->clone() : nullptr) {
  ++_nSurfaces;
}

QNT3DObjExtSurface::~QNT3DObjExtSurface() { --_nSurfaces; }

char const* QNT3DObjExtSurface::stype() const { return "Surface"; }

int QNT3DObjExtSurface::nObjects() const { return _nSurfaces; }

char const* QNT3DObjExtSurface::prefix() const { return "su"; }

QNT3DGeomObject::ObjectType QNT3DObjExtSurface::type() const { return OBJ_EXT_SURFACE; }

bool QNT3DObjExtSurface::supportsMeasureMode() const { return false; }

unsigned int QNT3DObjExtSurface::typeAPI() const { return API_SURFACE; }

QNT3DGeomIntObject* QNT3DObjExtSurface::getInternalObject() const {
  return QNT3DGiveBlackBoxCopy(createInternalObject(OBJ_INT_SURFACE), box_.get());
}

bool QNT3DObjExtSurface::readAddParameters(std::istringstream&) { return true; }

unsigned int QNT3DObjExtSurface::getNbOfParameters() const { return 0; }

bool QNT3DObjExtSurface::applyTransfo(QNT3DTransformation const& transformation) {
  if (box_) box_->applyTransformation(transformation);
  return true;
}

QNT3DBlackBox* QNT3DObjExtSurface::blackBox() { return box_.get(); }

QNT3DBlackBox const* QNT3DObjExtSurface::blackBox() const { return box_.get(); }

void QNT3DObjExtSurface::setBlackBox(QNT3DBlackBox* box) {
  if (box != box_.get()) box_.reset(box);
}

QNT3DGeomExtObject* QNT3DObjExtSurface::cloneExt() const { return new QNT3DObjExtSurface(*this); }
