/*
 * Adds what is specific to a circle to the shared point, axis and radius: names, type codes, a
 * count of live instances and the internal type to convert to.
 */
#include "model/QNT3DObjExtCircle.h"

int QNT3DObjExtCircle::_nCircles = 0;

QNT3DObjExtCircle::QNT3DObjExtCircle(QNT3DContextOptions const& options) : QNT3DObjExtAxisRadius(options) {
  ++_nCircles;
}

// Copies count too, so cloneExt raises _nCircles and the destructor's decrement stays balanced.
QNT3DObjExtCircle::QNT3DObjExtCircle(QNT3DObjExtCircle const& other) : QNT3DObjExtAxisRadius(other) { ++_nCircles; }

QNT3DObjExtCircle::~QNT3DObjExtCircle() { --_nCircles; }

char const* QNT3DObjExtCircle::stype() const { return "Circle"; }

int QNT3DObjExtCircle::nObjects() const { return _nCircles; }

char const* QNT3DObjExtCircle::prefix() const { return "ci"; }

QNT3DGeomObject::ObjectType QNT3DObjExtCircle::type() const { return OBJ_EXT_CIRCLE; }

unsigned int QNT3DObjExtCircle::typeAPI() const { return API_CIRCLE; }

QNT3DGeomIntObject* QNT3DObjExtCircle::getInternalObject() const { return makeInternalObject(OBJ_INT_CIRCLE); }

QNT3DGeomExtObject* QNT3DObjExtCircle::cloneExt() const { return new QNT3DObjExtCircle(*this); }
