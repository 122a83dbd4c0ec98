#ifndef QNT3DGEOMOBJECT_H
#define QNT3DGEOMOBJECT_H

#include <iosfwd>

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "model/QNT3DCommonObject.h"
#include "model/QNT3DDOFRRVariables.h"

class QNT3DBlackBox;
class QNT3DGeoRigidSet;
class QNT3DGeomIntObject;
class QNT3DTolerances;
class QNT3DTransformation;

// The one interface through which containers, constraints, models and the pipeline reach
// every object kind, in both layers (as the caller gave it, and as the model works on it).
// Parameters are numbered 0-2 the point, 3-5 the direction, normal or axis, 6 the radius of a
// circle or cylinder; 3 is the radius of a sphere. A kind that lacks an operation answers the
// neutral value of the default here.
class QNT3DGeomObject : public QNT3DCommonObject {
public:
  // Kind codes: the external layer 1-8, the internal layer 9-16 in the same order.
  enum ObjectType {
    OBJ_NONE = 0,
    OBJ_EXT_POINT = 1,
    OBJ_EXT_LINE = 2,
    OBJ_EXT_PLANE = 3,
    OBJ_EXT_CURVE = 4,
    OBJ_EXT_SURFACE = 5,
    OBJ_EXT_CIRCLE = 6,
    OBJ_EXT_CYLINDER = 7,
    OBJ_EXT_SPHERE = 8,
    OBJ_INT_POINT = 9,
    OBJ_INT_LINE = 10,
    OBJ_INT_PLANE = 11,
    OBJ_INT_CURVE = 12,
    OBJ_INT_SURFACE = 13,
    OBJ_INT_CIRCLE = 14,
    OBJ_INT_CYLINDER = 15,
    OBJ_INT_SPHERE = 16
  };

  // The kinds' bits in the public interface's type masks (the item type of a rigid set).
  enum TypeAPI {
    API_POINT = 1,
    API_LINE = 2,
    API_PLANE = 4,
    API_CURVE = 8,
    API_SURFACE = 16,
    API_CIRCLE = 32,
    API_CYLINDER = 64,
    API_SPHERE = 128
  };

  // One row of a layer's name table; the table ends with {"None", OBJ_NONE}.
  struct ObjSType {
    char const* name;
    ObjectType type;
  };

  explicit QNT3DGeomObject(QNT3DContextOptions const& options);
  // Keeps global index, rigid set and status; constraints of the new geometry count afresh.
  QNT3DGeomObject(QNT3DGeomObject const& other);
  ~QNT3DGeomObject() override;

  virtual char const* prefix() const = 0;
  virtual ObjectType type() const = 0;
  virtual bool supportsMeasureMode() const = 0;
  virtual unsigned int typeAPI() const = 0;
  virtual QNT3DGeomObject* clone() const = 0;
  // A new internal object of the same kind and geometry, owned by the caller; null from an
  // internal object.
  virtual QNT3DGeomIntObject* getInternalObject() const = 0;
  // The kind's tail of an object's text line.
  virtual bool readAddParameters(std::istringstream& in) = 0;
  virtual unsigned int getNbOfParameters() const = 0;
  virtual double radius() const;
  virtual void setRadius(double radius);
  virtual bool isRadiusFixed() const;
  virtual void fixRadius(unsigned char fixed);
  virtual Math3Point point() const;
  virtual Math3Vector vector() const;
  virtual void setPoint(double x, double y, double z);
  virtual void setVector(double x, double y, double z);
  virtual void setPoint(Math3Point const& point);
  virtual void setVector(Math3Vector const& vector);
  // Moves the object by a rigid motion.
  virtual bool applyTransfo(QNT3DTransformation const& transformation) = 0;
  virtual bool normalizeVector(double tolerance);
  virtual double getParam(unsigned int i) const;
  virtual void setParam(unsigned int i, double value);
  virtual QNT3DBlackBox* blackBox();
  virtual QNT3DBlackBox const* blackBox() const;
  // The object takes the box over.
  virtual void setBlackBox(QNT3DBlackBox* box);
  // Whether the motion would change the object beyond the tolerances.
  virtual bool isObjectMoved(QNT3DTransformation const& transformation, QNT3DTolerances const& tolerances) const;
  // The canonical parameters of a rigid set hanging on this object alone that leave the
  // object in place; sixVariables selects the 6-parameter form (else the 9-parameter form).
  virtual unsigned int getNbDOF(unsigned char sixVariables) const;
  // Writes getNbDOF slots in their order; false for a null array.
  virtual bool getDOFVars(unsigned char sixVariables, QNT3DDOFRRVariables* variables) const;

  int idxGlobal() const { return globalIndex_; }
  void setIdxGlobal(int index) { globalIndex_ = index; }
  unsigned int status() const { return status_; }
  void addStatus(unsigned int bits) { status_ |= bits; }
  void resetStatus(unsigned int bits) { status_ &= ~bits; }
  QNT3DGeoRigidSet* getRigidSet() const { return rigidSet_; }
  // -1 without a set.
  int idxRigidSet() const;
  // The rigid set's fixed flag; false without a set.
  bool isFixed() const;
  void AddConstraint() { ++nbOfConstraints_; }
  unsigned int getNbOfConstraints() const { return nbOfConstraints_; }
  // Attaches the object to a new set (its point and type join the set's mean and item type);
  // null detaches. The set left behind is not updated.
  void setRigidSet(QNT3DGeoRigidSet* rigidSet);

  // Same kind and same rigid set index.
  bool operator==(QNT3DGeomObject const& other) const;


protected:
  // Scans a name table up to its {"None", OBJ_NONE} row for the exact name.
  static ObjSType const* findObjSTypeIn(ObjSType const* table, QNTString const& name);
  // The point-and-vector layout shared by the kinds: 0-2 the point, 3-5 the vector when one is
  // given; any other index reads 0.0 and writes nothing.
  static double pointVectorParam(Math3Point const& point, Math3Vector const* vector, unsigned int i);
  static void setPointVectorParam(Math3Point& point, Math3Vector* vector, unsigned int i, double value);
  // Scales to unit length with QNTMinInitialNormalLength; a shorter vector becomes zero (false).
  static bool normalizeDirection(Math3Vector& vector);

private:
  int globalIndex_;
  QNT3DGeoRigidSet* rigidSet_;
  unsigned int status_;
  unsigned int nbOfConstraints_;
};

#endif
