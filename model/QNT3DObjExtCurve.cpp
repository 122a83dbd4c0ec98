#include "model/QNT3DObjExtCurve.h"

#include "model/QNT3DBlackBox.h"
#include "model/QNT3DGeomIntObject.h"
#include "model/QNT3DGiveBlackBoxCopy.h"

int QNT3DObjExtCurve::_nCurves = 0;

QNT3DObjExtCurve::QNT3DObjExtCurve(QNT3DContextOptions const& options) : QNT3DGeomExtObject(options) { ++_nCurves; }

QNT3DObjExtCurve::QNT3DObjExtCurve(QNT3DObjExtCurve const& other)
    : QNT3DGeomExtObject(other), box_(other.box_ ? other.box_->clone() : nullptr) {
  ++_nCurves;
}

QNT3DObjExtCurve::~QNT3DObjExtCurve() { --_nCurves; }

char const* QNT3DObjExtCurve::stype() const { return "Curve"; }

int QNT3DObjExtCurve::nObjects() const { return _nCurves; }

char const* QNT3DObjExtCurve::prefix() const { return "cu"; }

QNT3DGeomObject::ObjectType QNT3DObjExtCurve::type() const { return OBJ_EXT_CURVE; }

bool QNT3DObjExtCurve::supportsMeasureMode() const { return false; }

unsigned int QNT3DObjExtCurve::typeAPI() const { return API_CURVE; }

QNT3DGeomIntObject* QNT3DObjExtCurve::getInternalObject() const {
  return QNT3DGiveBlackBoxCopy(createInternalObject(OBJ_INT_CURVE), box_.get());
}

bool QNT3DObjExtCurve::readAddParameters(std::istringstream&) { return true; }

unsigned int QNT3DObjExtCurve::getNbOfParameters() const { return 0; }

bool QNT3DObjExtCurve::applyTransfo(QNT3DTransformation const& transformation) {
  if (box_) box_->applyTransformation(transformation);
  return true;
}

QNT3DBlackBox* QNT3DObjExtCurve::blackBox() { return box_.get(); }

QNT3DBlackBox const* QNT3DObjExtCurve::blackBox() const { return box_.get(); }

void QNT3DObjExtCurve::setBlackBox(QNT3DBlackBox* box) {
  if (box != box_.get()) box_.reset(box);
}

QNT3DGeomExtObject* QNT3DObjExtCurve::cloneExt() const { return new QNT3DObjExtCurve(*this); }
