/*
 * Adds what is specific to a cylinder to the shared point, axis and radius: names, type codes, a
 * count of live instances and the internal type to convert to.
 */
#include "model/QNT3DObjExtCylinder.h"

int QNT3DObjExtCylinder::_nCylinders = 0;

QNT3DObjExtCylinder::QNT3DObjExtCylinder(QNT3DContextOptions const& options) : QNT3DObjExtAxisRadius(options) {
  ++_nCylinders;
}

QNT3DObjExtCylinder::QNT3DObjExtCylinder(QNT3DObjExtCylinder const& other) : QNT3DObjExtAxisRadius(other) {
  ++_nCylinders;
}

QNT3DObjExtCylinder::~QNT3DObjExtCylinder() { --_nCylinders; }

char const* QNT3DObjExtCylinder::stype() const { return "Cylinder"; }

int QNT3DObjExtCylinder::nObjects() const { return _nCylinders; }

char const* QNT3DObjExtCylinder::prefix() const { return "cy"; }

QNT3DGeomObject::ObjectType QNT3DObjExtCylinder::type() const { return OBJ_EXT_CYLINDER; }

unsigned int QNT3DObjExtCylinder::typeAPI() const { return API_CYLINDER; }

// Only the type constant is chosen here; the base copies point, axis, radius and radius flag.
QNT3DGeomIntObject* QNT3DObjExtCylinder::getInternalObject() const { return makeInternalObject(OBJ_INT_CYLINDER); }

QNT3DGeomExtObject* QNT3DObjExtCylinder::cloneExt() const { return new QNT3DObjExtCylinder(*this); }
