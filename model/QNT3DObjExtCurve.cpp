/*
 * Adds what is specific to a curve to the shared free-form object: names, type codes, a count of
 * live instances and the internal type to convert to.
 */
#include "model/QNT3DObjExtCurve.h"

int QNT3DObjExtCurve::_nCurves = 0;

QNT3DObjExtCurve::QNT3DObjExtCurve(QNT3DContextOptions const& options) : QNT3DObjExtFreeForm(options) { ++_nCurves; }

QNT3DObjExtCurve::QNT3DObjExtCurve(QNT3DObjExtCurve const& other) : QNT3DObjExtFreeForm(other) { ++_nCurves; }

QNT3DObjExtCurve::~QNT3DObjExtCurve() { --_nCurves; }

char const* QNT3DObjExtCurve::stype() const { return "Curve"; }

int QNT3DObjExtCurve::nObjects() const { return _nCurves; }

char const* QNT3DObjExtCurve::prefix() const { return "cu"; }

QNT3DGeomObject::ObjectType QNT3DObjExtCurve::type() const { return OBJ_EXT_CURVE; }

unsigned int QNT3DObjExtCurve::typeAPI() const { return API_CURVE; }

QNT3DGeomIntObject* QNT3DObjExtCurve::getInternalObject() const { return makeInternalObject(OBJ_INT_CURVE); }

// Copying through the concrete class keeps the clone a curve and counts it in _nCurves.
QNT3DGeomExtObject* QNT3DObjExtCurve::cloneExt() const { return new QNT3DObjExtCurve(*this); }
