/*
 * Gives the free-form base its surface identity: names, type codes, instance count and cloning.
 * The geometry stays in the base class.
 */
#include "model/QNT3DObjIntSurface.h"

int QNT3DObjIntSurface::_nSurfaces = 0;

QNT3DObjIntSurface::QNT3DObjIntSurface(QNT3DContextOptions const& options) : QNT3DObjIntFreeForm(options) {
  ++_nSurfaces;
}

// The base copies the black box, so a clone shares none with its source; the count rises for the
// copy too.
QNT3DObjIntSurface::QNT3DObjIntSurface(QNT3DObjIntSurface const& other) : QNT3DObjIntFreeForm(other) { ++_nSurfaces; }

QNT3DObjIntSurface::~QNT3DObjIntSurface() { --_nSurfaces; }

char const* QNT3DObjIntSurface::stype() const { return "Surface"; }

int QNT3DObjIntSurface::nObjects() const { return _nSurfaces; }

char const* QNT3DObjIntSurface::prefix() const { return "su"; }

QNT3DGeomObject::ObjectType QNT3DObjIntSurface::type() const { return OBJ_INT_SURFACE; }

unsigned int QNT3DObjIntSurface::typeAPI() const { return API_SURFACE; }

QNT3DGeomIntObject* QNT3DObjIntSurface::cloneInt() const { return new QNT3DObjIntSurface(*this); }
