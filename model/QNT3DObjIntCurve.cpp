#include "model/QNT3DObjIntCurve.h"

#include "foundation/QNTMath.h"
#include "model/QNT3DBlackBox.h"

int QNT3DObjIntCurve::_nCurves = 0;

QNT3DObjIntCurve::QNT3DObjIntCurve(QNT3DContextOptions const& options) : QNT3DGeomIntObject(options) { ++_nCurves; }

QNT3DObjIntCurve::QNT3DObjIntCurve(QNT3DObjIntCurve const& other)
    : QNT3DGeomIntObject(other), box_(other.box_ ? other.box_->clone() : nullptr) {
  ++_nCurves;
}

QNT3DObjIntCurve::~QNT3DObjIntCurve() { --_nCurves; }

char const* QNT3DObjIntCurve::stype() const { return "Curve"; }

int QNT3DObjIntCurve::nObjects() const { return _nCurves; }

char const* QNT3DObjIntCurve::prefix() const { return "cu"; }

QNT3DGeomObject::ObjectType QNT3DObjIntCurve::type() const { return OBJ_INT_CURVE; }

bool QNT3DObjIntCurve::supportsMeasureMode() const { return false; }

unsigned int QNT3DObjIntCurve::typeAPI() const { return API_CURVE; }

bool QNT3DObjIntCurve::readAddParameters(std::istringstream&) { return true; }

unsigned int QNT3DObjIntCurve::getNbOfParameters() const { return 0; }

bool QNT3DObjIntCurve::applyTransfo(QNT3DTransformation const& transformation) {
  if (box_) box_->applyTransformation(transformation);
  return true;
}

QNT3DBlackBox* QNT3DObjIntCurve::blackBox() { return box_.get(); }

QNT3DBlackBox const* QNT3DObjIntCurve::blackBox() const { return box_.get(); }

void QNT3DObjIntCurve::setBlackBox(QNT3DBlackBox* box) {
  if (box != box_.get()) box_.reset(box);
}

QNT3DGeomIntObject* QNT3DObjIntCurve::cloneInt() const { return new QNT3DObjIntCurve(*this); }

unsigned int QNT3DObjIntCurve::CMGetVarNum(bool) const { return QNTUIntMax; }

bool QNT3DObjIntCurve::CMGenObjFunction(bool, QNT3DEquationQuadratic*, double const*, unsigned int) { return false; }

bool QNT3DObjIntCurve::CMGenEquations(bool, bool, QNT3DEquations&, QNT3DTolerances const&, bool) {
  return box_ != nullptr;
}

bool QNT3DObjIntCurve::CMGenFixation(QNT3DEquations&, int) { return false; }

bool QNT3DObjIntCurve::CMGetFixedVars(bool, unsigned int&, unsigned int&) const { return false; }
