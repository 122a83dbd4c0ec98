/*
 * Supplies the neutral answers of the object interface and the state that the kinds share: index,
 * rigid set, status and constraint count. Kinds override what they support and can use the
 * protected helpers for table lookup, parameter numbering and unit length. The rigid set is held
 * by plain pointer and is not deleted here, so it has to outlive its use by the object.
 */
#include "model/QNT3DGeomObject.h"

#include "foundation/QNTMath.h"
#include "model/QNT3DGeoRigidSet.h"

QNT3DGeomObject::QNT3DGeomObject(QNT3DContextOptions const& options)
    : QNT3DCommonObject(options), globalIndex_(-1), rigidSet_(nullptr), status_(0), nbOfConstraints_(0) {}

QNT3DGeomObject::QNT3DGeomObject(QNT3DGeomObject const& other)
    : QNT3DCommonObject(other),
      globalIndex_(other.globalIndex_),
      rigidSet_(other.rigidSet_),
      status_(other.status_),
      nbOfConstraints_(0) {}

QNT3DGeomObject::~QNT3DGeomObject() {}

double QNT3DGeomObject::radius() const { return 0.0; }

void QNT3DGeomObject::setRadius(double) {}

bool QNT3DGeomObject::isRadiusFixed() const { return true; }

void QNT3DGeomObject::fixRadius(unsigned char) {}

Math3Point QNT3DGeomObject::point() const { return Math3Point(); }

Math3Vector QNT3DGeomObject::vector() const { return Math3Vector(); }

void QNT3DGeomObject::setPoint(double, double, double) {}

void QNT3DGeomObject::setVector(double, double, double) {}

void QNT3DGeomObject::setPoint(Math3Point const&) {}

void QNT3DGeomObject::setVector(Math3Vector const&) {}

bool QNT3DGeomObject::normalizeVector(double) { return true; }

double QNT3DGeomObject::getParam(unsigned int) const { return 0.0; }

void QNT3DGeomObject::setParam(unsigned int, double) {}

QNT3DBlackBox* QNT3DGeomObject::blackBox() { return nullptr; }

QNT3DBlackBox const* QNT3DGeomObject::blackBox() const { return nullptr; }

void QNT3DGeomObject::setBlackBox(QNT3DBlackBox*) {}

// Errs towards moved: a kind that does not override this counts as changed by any motion, even the
// identity.
bool QNT3DGeomObject::isObjectMoved(QNT3DTransformation const&, QNT3DTolerances const&) const { return true; }

unsigned int QNT3DGeomObject::getNbDOF(unsigned char) const { return 0; }

bool QNT3DGeomObject::getDOFVars(unsigned char, QNT3DDOFRRVariables*) const { return false; }

int QNT3DGeomObject::idxRigidSet() const { return rigidSet_ ? rigidSet_->idx() : -1; }

bool QNT3DGeomObject::isFixed() const { return rigidSet_ && rigidSet_->isFixed(); }

void QNT3DGeomObject::setRigidSet(QNT3DGeoRigidSet* rigidSet) {
  // Returning early keeps the same set from taking in the object's point twice.
  if (rigidSet == rigidSet_) return;
  if (rigidSet) rigidSet->attachObject(point(), typeAPI());
  rigidSet_ = rigidSet;
}

bool QNT3DGeomObject::operator==(QNT3DGeomObject const& other) const {
  // Two objects without a set both give -1, so they are equal when their kinds match, whatever
  // their geometry.
  return type() == other.type() && idxRigidSet() == other.idxRigidSet();
}

QNT3DGeomObject::ObjSType const* QNT3DGeomObject::findObjSTypeIn(ObjSType const* table, QNTString const& name) {
  // The closing row is not compared, so a search for "None" gives null.
  for (ObjSType const* row = table; row->type != OBJ_NONE; ++row)
    if (name == row->name) return row;
  return nullptr;
}

double QNT3DGeomObject::pointVectorParam(Math3Point const& point, Math3Vector const* vector, unsigned int i) {
  if (i < 3) return point.getCoord(static_cast<int>(i));
  // Index 4 reads coordinate 1 of the vector; with a null vector it falls through to 0.0.
  if (vector && i < 6) return vector->getCoord(static_cast<int>(i - 3));
  return 0.0;
}

void QNT3DGeomObject::setPointVectorParam(Math3Point& point, Math3Vector* vector, unsigned int i, double value) {
  if (i < 3)
    point.setCoord(static_cast<int>(i), value);
  else if (vector && i < 6)
    vector->setCoord(static_cast<int>(i - 3), value);
}

bool QNT3DGeomObject::normalizeDirection(Math3Vector& vector) { return vector.normalize(QNTMinInitialNormalLength); }
