/*
 * Adds the circle's identity, live count and fixation to the shared axis-and-radius base. Fixing
 * is done by naming a range of variables, so CMGenFixation has no equation to add and just
 * succeeds.
 */
#include "model/QNT3DObjIntCircle.h"

int QNT3DObjIntCircle::_nCircles = 0;

QNT3DObjIntCircle::QNT3DObjIntCircle(QNT3DContextOptions const& options) : QNT3DObjIntAxisRadius(options) {
  ++_nCircles;
}

QNT3DObjIntCircle::QNT3DObjIntCircle(QNT3DObjIntCircle const& other) : QNT3DObjIntAxisRadius(other) { ++_nCircles; }

QNT3DObjIntCircle::~QNT3DObjIntCircle() { --_nCircles; }

char const* QNT3DObjIntCircle::stype() const { return "Circle"; }

int QNT3DObjIntCircle::nObjects() const { return _nCircles; }

char const* QNT3DObjIntCircle::prefix() const { return "ci"; }

QNT3DGeomObject::ObjectType QNT3DObjIntCircle::type() const { return OBJ_INT_CIRCLE; }

unsigned int QNT3DObjIntCircle::typeAPI() const { return API_CIRCLE; }

QNT3DGeomIntObject* QNT3DObjIntCircle::cloneInt() const { return new QNT3DObjIntCircle(*this); }

bool QNT3DObjIntCircle::CMGenFixation(QNT3DEquations&, int) { return true; }

bool QNT3DObjIntCircle::CMGetFixedVars(bool translationOnly, unsigned int& first, unsigned int& last) const {
  first = 0;
  // Both ends are included: 0 to 2 is the centre, 0 to 5 adds the normal. The radius lies outside
  // either range.
  last = translationOnly ? 2 : 5;
  return true;
}
