/*
 * Gives the internal free-form base a name, type codes and a count of live curves; box handling
 * and solver answers are inherited.
 */
#include "model/QNT3DObjIntCurve.h"

int QNT3DObjIntCurve::_nCurves = 0;

QNT3DObjIntCurve::QNT3DObjIntCurve(QNT3DContextOptions const& options) : QNT3DObjIntFreeForm(options) { ++_nCurves; }

QNT3DObjIntCurve::QNT3DObjIntCurve(QNT3DObjIntCurve const& other) : QNT3DObjIntFreeForm(other) { ++_nCurves; }

QNT3DObjIntCurve::~QNT3DObjIntCurve() { --_nCurves; }

char const* QNT3DObjIntCurve::stype() const { return "Curve"; }

int QNT3DObjIntCurve::nObjects() const { return _nCurves; }

char const* QNT3DObjIntCurve::prefix() const { return "cu"; }

QNT3DGeomObject::ObjectType QNT3DObjIntCurve::type() const { return OBJ_INT_CURVE; }

unsigned int QNT3DObjIntCurve::typeAPI() const { return API_CURVE; }

// Goes through the copy constructor, so the new curve has its own box and is counted.
QNT3DGeomIntObject* QNT3DObjIntCurve::cloneInt() const { return new QNT3DObjIntCurve(*this); }
