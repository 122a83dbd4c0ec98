#ifndef QNT3DCMRIGIDSET_H
#define QNT3DCMRIGIDSET_H

#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3DTransformation.h"
#include "model/QNT3DDOFRRVariables.h"
#include "modelisation/QNT3DCanonicalTransformations.h"

class QNT3DDOFRRPattern;
class QNT3DGeometryCM;
class QNT3DGeomIntConstraint;
class QNT3DTolerances;
class SVectorImp_QNT3DDOFRRConstraintPriority;

// The motion that CalcTransformation builds between two frames (a point and a direction).
enum DirectionAdjust { DIRECTION_TRANSLATION = 0, DIRECTION_ROTATION = 1, DIRECTION_NONE = 2 };
// 3 (a point-like reference): translation only; 6 (a point and a direction): rotation too; else none.
DirectionAdjust dofToDirectionType(int dofType);
// T takes p1 to p2 and, with a rotation, turns dir1 onto dir2; with none T keeps its motion.
// T's zero flag is cleared in every case.
void CalcTransformation(QNT3DTransformation& T, DirectionAdjust d, Math3Point const& p1, Math3Vector const& dir1,
                        Math3Point const& p2, Math3Vector const& dir2, QNT3DTolerances const& tol);
// The canonical frame (origin, x axis) onto an object's frame, and the object's frame onto it.
void CalcLeftAdjustment(QNT3DTransformation& T, int dofType, Math3Point const& p, Math3Vector const& v,
                        QNT3DTolerances const& tol);
void CalcRightAdjustment(QNT3DTransformation& T, int dofType, Math3Point const& p, Math3Vector const& v,
                         QNT3DTolerances const& tol);

// The reduced model's record of one rigid set: the canonical transformations that place it on
// its parent, which of their 18 parameter slots are unknowns of the equation system (and which
// unknown each is), the current slot values, and the local and absolute motions. A moving set's
// local motion T_S is its list evaluated on the values; its absolute motion is M_P · T_S below a
// moving parent P and T_S otherwise. A fixed set stays where it is.
class QNT3DCMRigidSet {
public:
  // A parameter slot: slot s is parameter s mod 9 of canonical transformation s / 9. The objects
  // name the slots that leave them in place with the same type.
  typedef QNT3DDOFRRVariables DOFRRVariables;
  static unsigned int const nbSlots = DOFRR_SLOT_COUNT;

  explicit QNT3DCMRigidSet(unsigned char sixVars = 1);
  QNT3DCMRigidSet(QNT3DCMRigidSet const&) = delete;
  QNT3DCMRigidSet& operator=(QNT3DCMRigidSet const&) = delete;
  virtual ~QNT3DCMRigidSet();

  // Every element of the list starts as the identity and no slot is free. Answers the old flag.
  unsigned char SetModelisation(unsigned char sixVars);
  unsigned char Is6VarsModelization() const { return sixVars_; }
  QNT3DCanonicalTransformation::Configuration const& GetConfiguration() const { return configuration_; }
  double const* GetValues() const { return values_; }

  void SetIndex(unsigned int index) { index_ = index; }
  unsigned int GetIndex() const { return index_; }
  void SetFixed(unsigned char fixed) { fixed_ = fixed; }
  bool IsFixed() const { return fixed_ != 0; }
  void SetNumberFixedObjects(unsigned int n) { nbFixedObjects_ = n; }
  unsigned int GetNumberFixedObjects() const { return nbFixedObjects_; }

  // Two nulls detach the set. Answers the old parent.
  QNT3DCMRigidSet* SetParent(QNT3DCMRigidSet* parent, SVectorImp_QNT3DDOFRRConstraintPriority const* links);
  QNT3DCMRigidSet* GetParent() const { return parent_; }
  unsigned int GetNbConstraints() const { return nbLinks_; }
  QNT3DGeomIntConstraint const* GetConstraint(unsigned int i) const;

  void SetVariable(DOFRRVariables slot, int var) {
    if (static_cast<unsigned int>(slot) < nbSlots) variables_[slot] = var;
  }
  // The 18 variable indices, -1 for a slot that is not free; placements write into it.
  int* GetVariableIndices() { return variables_; }
  // Turns the set's own numbering into the model's.
  void AddShift(unsigned int shift);
  // Copy all 18 indices and answer how many are free; GetVariables only for a placed set.
  unsigned int GetVariablesIdx(int* out) const;
  unsigned int GetVariables(int* out) const;
  void GetPresentVariablesIdx(int* out, unsigned int& n) const;
  unsigned int GetNbOfParameters() const;
  // Own and ancestors' variables: GetAllPresentVariablesIdx writes exactly GetNbOfAllVariables.
  unsigned int GetNbOfAllVariables() const;
  void GetAllPresentVariablesIdx(int* out) const;

  void SetValues(double const* x);
  // The result transformation := the list's motion, or one of its derivatives, on the values.
  void SetTransformationMode();
  void SetDerivMode(DOFRRVariables slot);
  void SetSecondDerivMode(DOFRRVariables slot1, DOFRRVariables slot2);
  bool SetDerivative(int var);
  bool SetSecondDerivative(int var1, int var2);

  // Decides how the set moves: not at all (fixed, or two fixed objects), about its one fixed
  // object, as a free body, or on its parent through the pattern of their link. 0 when the set
  // is placed or left free or still; 1 on error; otherwise the placement's code (6: the link is
  // inconsistent). A link that cannot be used, or that nothing would keep, leaves the set
  // detached and free, its link constraints giving their own equations.
  int CreateTransformation(QNT3DGeometryCM const* geometry, QNT3DDOFRRPattern* patterns);

  // Only for a list of exactly one element.
  void SetAdjustments(QNT3DTransformation const* left, QNT3DTransformation const* right);
  // One canonical transformation without adjustments, every parameter of it free (0 to 5 or 0 to 8).
  void freeAllVariables();
  // From now on a free body of this set turns about centre instead of the world origin, so that
  // a small step in its angles is a small move of its objects. Its parameters are then not the
  // parameters of its motion taken about the origin (parametersByTransformation answers false).
  void SetFreeBodyCentre(Math3Point const& centre);
  // Set by a placement whose link settles directions only: the set keeps its three
  // translations, and its reference point is where its object of the link starts.
  bool SettledByDirectionsOnly() const { return directionsOnly_ != 0; }
  Math3Point const& GetReferencePoint() const { return reference_; }
  // The values of the three translation slots that put the reference point back where it
  // starts under the parent's absolute motion as last computed; false when the set was not
  // placed by directions only, has no moving parent, or a motion cannot be inverted.
  bool TranslationsBackAtReference(double* values) const;
  QNT3DCanonicalTransformations& GetCanonicalTransformations() { return transformations_; }
  QNT3DCanonicalTransformations const& GetCanonicalTransformations() const { return transformations_; }

  // p receives 18 values.
  bool parametersByTransformation(QNT3DTransformation const& M, double* p) const;
  int parameterType(unsigned int slot) const;
  bool isParameterRotational(unsigned int slot) const;

  // local 0: the stored absolute motion when the tree is built (x unused); else the local motion.
  QNT3DTransformation const& GetTransformation(double const* x, unsigned char local);
  // The absolute motion (and its inverse) from x; the parent's must be current.
  bool CalculateTransformationToRS(double const* x);
  bool CreateTransformationToRS();
  bool CreateInverseTransformationToRS();
  void SetTransformationToRS(QNT3DTransformation* transformation);
  // A placed set has a result transformation; placement creates and removes it.
  bool CreateResultTransformation();
  void DeleteResultTransformation();
  QNT3DTransformation* GetResultTransformation() const { return result_; }
  QNT3DTransformation* GetTransformationToRS() const { return absolute_; }
  QNT3DTransformation* GetInverseTransformationToRS() const { return inverse_; }

  void SetIdxInTree(int const& idx) { idxInTree_ = idx; }
  int GetIdxInTree() const { return idxInTree_; }
  void SetMinChildIdxInTree(int const& idx) { minChildIdxInTree_ = idx; }
  int GetMinChildIdxInTree() const { return minChildIdxInTree_; }

  // d(M_S p)/dx_var and d(M_S v)/dx_var; owner is the set that holds var. Zero when var does not move this set.
  Math3Point GetDerivPoint(unsigned int var, double const* x, double const* p, QNT3DCMRigidSet* owner);
  Math3Vector GetDerivVector(unsigned int var, double const* x, double const* v, QNT3DCMRigidSet* owner);
  // T := the chain of local motions from the root down to this set (only this set with thisOnly),
  // the factor of the set that owns both variables replaced by its second derivative; true when
  // one set of the chain owns both.
  bool GetSecondDerivative(unsigned int var1, unsigned int var2, double const* x, QNT3DTransformation& T,
                           unsigned char thisOnly);

private:
  bool isFreeSlot(unsigned int slot) const { return variables_[slot] != -1; }
  void detach() { SetParent(nullptr, nullptr); }
  // Slots that stay at their start values leave every element of the list the identity.
  void resetValues();
  int anchorOnFixedObject(QNT3DGeometryCM const& geometry);
  int placeOnParent(QNT3DGeometryCM const& geometry, QNT3DDOFRRPattern const& patterns);
  // Detached and free: the links give their own equations; answers result.
  int detachFree(int result);
  // freeAllVariables, then the adjustments that put the free body's turns about its centre.
  void freeBody();
  bool movesWithParent() const { return parent_ != nullptr && !parent_->IsFixed(); }
  // D := d M_S / dx_var; false when var does not move this set.
  bool derivativeTransformation(unsigned int var, double const* x, QNT3DCMRigidSet* owner, QNT3DTransformation& D);

  unsigned char fixed_ = 0;
  unsigned int nbFixedObjects_ = 0;
  unsigned int index_ = 0;
  QNT3DCMRigidSet* parent_ = nullptr;
  unsigned int nbLinks_ = 0;
  SVectorImp_QNT3DDOFRRConstraintPriority const* links_ = nullptr;
  QNT3DTransformation* result_ = nullptr;
  QNT3DTransformation* absolute_ = nullptr;
  QNT3DTransformation* inverse_ = nullptr;
  int idxInTree_ = -1;
  int minChildIdxInTree_ = -1;
  unsigned char sixVars_;
  unsigned char centred_ = 0;
  Math3Point centre_;
  unsigned char directionsOnly_ = 0;
  Math3Point reference_;
  double values_[nbSlots];
  int variables_[nbSlots];
  QNT3DCanonicalTransformation::Configuration configuration_;
  QNT3DCanonicalTransformations transformations_;
};

#endif
