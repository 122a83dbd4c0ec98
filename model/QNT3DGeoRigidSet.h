#ifndef QNT3DGEORIGIDSET_H
#define QNT3DGEORIGIDSET_H

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "model/QNT3DCommonObject.h"
#include "model/QNT3DEquationVariable.h"

class QNT3DEquations;
class QNT3DTolerances;
class QNT3DTransformation;

// A set of geometric objects that move as one body. It holds no motion (the solution does);
// it knows whether it is fixed, what is attached to it and, in the twelve-variable model, owns
// the nine matrix entries (row order) and the translation of its motion, or only the
// translation when it is translation-only or holds a single point or sphere.
class QNT3DGeoRigidSet : public QNT3DCommonObject {
public:
  // Item type of a set that holds two or more objects.
  static constexpr unsigned int SEVERAL_OBJECTS = 256;

  // The shift is copied when given, else zero.
  QNT3DGeoRigidSet(QNT3DContextOptions const& options, int index, QNTString const& name, unsigned char fixed,
                   int globalIndex, Math3Vector const* shift);
  // The shift, number of objects and item type start afresh: the copied objects attach
  // themselves again when they are added to the new geometry.
  QNT3DGeoRigidSet(QNT3DGeoRigidSet const& other);
  QNT3DGeoRigidSet& operator=(QNT3DGeoRigidSet const& other);
  ~QNT3DGeoRigidSet() override;

  char const* stype() const override;
  int nObjects() const override;

  // Same index and same fixed flag.
  bool operator==(QNT3DGeoRigidSet const& other) const;

  bool isFixed() const { return fixed_ != 0; }
  void setFixed(unsigned char fixed) { fixed_ = fixed; }
  unsigned int status() const { return status_; }
  void addStatus(unsigned int bits) { status_ |= bits; }
  void resetStatus(unsigned int bits) { status_ &= ~bits; }
  int idxGlobal() const { return globalIndex_; }
  void setIdxGlobal(int index) { globalIndex_ = index; }
  unsigned int getNbOfObjects() const { return nbOfObjects_; }
  void setNbOfObjects(unsigned int count) { nbOfObjects_ = count; }
  unsigned int getItemType() const { return itemType_; }
  void setItemType(unsigned int type) { itemType_ = type; }
  unsigned int getNumberFixedObjects() const { return nbFixedObjects_; }
  void setNumberFixedObjects(unsigned int count) { nbFixedObjects_ = count; }
  Math3Vector const& getShift() const { return shift_; }
  // Null sets the shift to zero.
  void setShift(Math3Vector const* shift);
  long getEquationFirstVarIdx() const { return firstVariable_.getEqVarIdx(); }
  void setEquationFirstVarIdx(QNT3DEquationVariable const& variable) { firstVariable_ = variable; }

  // Keeps the shift the running mean of the attached objects' reference points; the item
  // type is the single object's API type bit, or SEVERAL_OBJECTS.
  void attachObject(Math3Point const& point, unsigned int type);
  // Moves the shift as a point.
  void applyTransfo(QNT3DTransformation const& transformation);

  // Translation only: forced by the model, or a single point or sphere that rotation cannot move.
  bool is3VarsRS(bool translationOnly) const;
  unsigned int CMGetVarNum(bool translationOnly) const;
  // The identity matrix and zero translation, or three zeros.
  bool fillStartPoints(bool translationOnly, QNT3DEquations& system);
  // Takes the set's equation variables and, for a free set of twelve, appends the determinant
  // condition then the six row conditions that make the matrix a rotation, then the start
  // values. A refusal stops at once and leaves what was appended; the caller discards the system.
  // The moving-under-constraints flag does not change what a rigid set generates.
  bool CMGenEquations(bool translationOnly, bool movingUnderConstraints, QNT3DEquations& system,
                      QNT3DTolerances const& tolerances, bool normalise);

  static int _nRigidSets;

private:
  bool genRotationEquations(QNT3DEquations& system, long first, double scale, bool normalise);

  int globalIndex_;
  unsigned char fixed_;
  QNT3DEquationVariable firstVariable_;
  unsigned int status_;
  unsigned int nbFixedObjects_;
  Math3Vector shift_;
  unsigned int nbOfObjects_;
  unsigned int itemType_;
};

#endif
