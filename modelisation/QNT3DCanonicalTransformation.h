#ifndef QNT3DCANONICALTRANSFORMATION_H
#define QNT3DCANONICALTRANSFORMATION_H

#include "foundation/QNT3DTransformation.h"

// One parametrised rigid motion T(p) = L · C(p) · R_adj of a rigid set relative to its parent:
// the core C(p) = [R(p) | t(p)] translates along and turns about the canonical axes, the right
// adjustment brings a frame of the child onto the canonical frame and the left adjustment brings
// the canonical frame onto the matching frame of the parent. The parameter values live with the
// caller; every operation reads the nine slots of this transformation from p.
class QNT3DCanonicalTransformation {
public:
  // Shared by every canonical transformation of one rigid set. Set: three translations and three
  // angles; clear: three translations and three (cosine, sine) pairs used as given.
  class Configuration {
  public:
    explicit Configuration(unsigned char sixParameters) : sixParameters_(sixParameters) {}
    bool isSixParameterForm() const { return sixParameters_ != 0; }
    unsigned char getByte() const { return sixParameters_; }

  private:
    unsigned char sixParameters_;
  };

  // The number of a parameter within one canonical transformation.
  enum DOFRRVariables {
    dofTx = 0,
    dofTy = 1,
    dofTz = 2,
    // The 6-parameter form: the angles about x, y and z.
    dofAngleX = 3,
    dofAngleY = 4,
    dofAngleZ = 5,
    // The 9-parameter form: cosine and sine of each of those angles.
    dofCosX = 3,
    dofSinX = 4,
    dofCosY = 5,
    dofSinY = 6,
    dofCosZ = 7,
    dofSinZ = 8,
    dofNone = 9
  };

  // Parameter types.
  enum { typeTranslation = 0, typeAngle = 1, typeCosSin = 2, typeInvalid = 3 };

  static unsigned int const slotsPerTransformation = 9;

  QNT3DCanonicalTransformation() = default;
  QNT3DCanonicalTransformation(QNT3DCanonicalTransformation const&) = default;
  QNT3DCanonicalTransformation& operator=(QNT3DCanonicalTransformation const&) = default;
  virtual ~QNT3DCanonicalTransformation() {}

  // A null or exactly identical adjustment counts as absent.
  void setLeftAdjustment(QNT3DTransformation const* adjustment);
  void setRightAdjustment(QNT3DTransformation const* adjustment);
  // For callers that fill the adjustment in place: it counts as present from now on.
  QNT3DTransformation* leftAdjustment();
  QNT3DTransformation* rightAdjustment();
  bool hasLeftAdjustment() const { return hasLeft_ != 0; }
  bool hasRightAdjustment() const { return hasRight_ != 0; }
  QNT3DTransformation const& getLeftAdjustment() const { return left_; }
  QNT3DTransformation const& getRightAdjustment() const { return right_; }

  // T := L · T · R_adj, each side only when present.
  void applyConstants(QNT3DTransformation& T) const;

  void Transformation(Configuration const& conf, double const* p, QNT3DTransformation& T) const;
  // The exact partial derivative by parameter k, flagged as a derivative; dofNone leaves T.
  void Derivation(Configuration const& conf, double const* p, DOFRRVariables k, QNT3DTransformation& T) const;
  void SecondDerivation(Configuration const& conf, double const* p, DOFRRVariables k1, DOFRRVariables k2,
                        QNT3DTransformation& T) const;

  // k when it is a parameter of the configuration, else dofNone.
  DOFRRVariables DofrrVariable(Configuration const& conf, unsigned int k) const;
  int parameterType(Configuration const& conf, unsigned int k) const;
  // The parameters whose motion is M; only without adjustments and when M's matrix gives angles.
  bool parametersByTransformation(Configuration const& conf, QNT3DTransformation const& M, double* p) const;

private:
  unsigned char hasLeft_ = 0;
  unsigned char hasRight_ = 0;
  QNT3DTransformation left_;
  QNT3DTransformation right_;
};

bool isTranslational(QNT3DCanonicalTransformation::DOFRRVariables k);

#endif
