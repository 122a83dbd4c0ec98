/*
 * Adds a name, type codes and a live count to the free-form base, which holds the box and does the
 * copying.
 */
#include "model/QNT3DObjExtSurface.h"

int QNT3DObjExtSurface::_nSurfaces = 0;

QNT3DObjExtSurface::QNT3DObjExtSurface(QNT3DContextOptions const& options) : QNT3DObjExtFreeForm(options) {
  ++_nSurfaces;
}

// The base copy constructor clones the box, so nothing else needs copying here.
QNT3DObjExtSurface::QNT3DObjExtSurface(QNT3DObjExtSurface const& other) : QNT3DObjExtFreeForm(other) { ++_nSurfaces; }

QNT3DObjExtSurface::~QNT3DObjExtSurface() { --_nSurfaces; }

char const* QNT3DObjExtSurface::stype() const { return "Surface"; }

int QNT3DObjExtSurface::nObjects() const { return _nSurfaces; }

char const* QNT3DObjExtSurface::prefix() const { return "su"; }

QNT3DGeomObject::ObjectType QNT3DObjExtSurface::type() const { return OBJ_EXT_SURFACE; }

unsigned int QNT3DObjExtSurface::typeAPI() const { return API_SURFACE; }

// Without a box this still returns an object, one that has no box either.
QNT3DGeomIntObject* QNT3DObjExtSurface::getInternalObject() const { return makeInternalObject(OBJ_INT_SURFACE); }

QNT3DGeomExtObject* QNT3DObjExtSurface::cloneExt() const { return new QNT3DObjExtSurface(*this); }
