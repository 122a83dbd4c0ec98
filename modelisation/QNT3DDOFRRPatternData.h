#ifndef QNT3DDOFRRPATTERNDATA_H
#define QNT3DDOFRRPATTERNDATA_H

#include "foundation/CVectorImp.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNT3DTransformation.h"
#include "foundation/QNT3x3Matrix.h"
#include "foundation/QNTString.h"

class QNT3DCanonicalTransformations;
class QNT3DGeomIntConstraint;
class QNT3DTolerances;

// What the pattern table's functions see of one link: its constraints in priority order, each
// with its orientation and the key of the link's prefix that ends with it, and, for a placement,
// the child's outputs (its free-slot table, the number of absorbed links and the adjustments of
// its first canonical transformation). Only the constraint list is owned; the rest is the
// caller's. The weighing passes no variable table and an empty transformation list.
class QNT3DDOFRRPatternData {
public:
  class ConInfo {
  public:
    ConInfo() = default;
    ConInfo(QNT3DGeomIntConstraint const* constraint, unsigned char inverted, QNTString const& name)
        : constraint_(constraint), inverted_(inverted), name_(name) {}
    ConInfo(ConInfo const&) = default;
    ConInfo& operator=(ConInfo const&) = default;

    bool operator==(ConInfo const& other) const {
      return constraint_ == other.constraint_ && inverted_ == other.inverted_ && name_ == other.name_;
    }
    QNT3DGeomIntConstraint const* constraint() const { return constraint_; }
    // 1: the constraint's first argument lies on the parent, its second on the child.
    unsigned char inverted() const { return inverted_; }
    QNTString const& name() const { return name_; }

  private:
    QNT3DGeomIntConstraint const* constraint_ = nullptr;
    unsigned char inverted_ = 0;
    QNTString name_;
  };

  class CVectorImp_ConInfo : public CVectorImp<ConInfo> {
  public:
    using CVectorImp<ConInfo>::CVectorImp;
  };

  // variables: the child's 18 slot entries (or null); effLinks and transformations are written.
  QNT3DDOFRRPatternData(unsigned int nLinks, unsigned int& effLinks, int* variables, unsigned char use6vars,
                        int typeRight, QNT3DCanonicalTransformations& transformations,
                        QNT3DTolerances const& tolerances);
  QNT3DDOFRRPatternData(QNT3DDOFRRPatternData const&) = delete;
  QNT3DDOFRRPatternData& operator=(QNT3DDOFRRPatternData const&) = delete;

  bool addConstraint(QNT3DGeomIntConstraint const* constraint, unsigned char inverted, QNTString const& name);
  unsigned int getLinksCount() const { return constraints_.Count(); }
  // Past the end: null, false and the empty text.
  QNT3DGeomIntConstraint const* getConstraint(unsigned int i) const;
  bool isArgInverted(unsigned int i) const;
  QNTString getPatternName(unsigned int i) const;

  void setEffLinks(unsigned int n) { effLinks_ = n; }
  // Canonical slot k becomes the child's free variable j; false without a table or for k >= 18.
  bool setVariable(unsigned int k, int j);
  unsigned char use6vars() const { return use6vars_; }
  int typeRight() const { return typeRight_; }
  QNT3DTolerances const& tolerances() const { return tolerances_; }

  // A placement that leaves every slot free keeps none of the link's constraints, whatever
  // count it reports; the placement of the rigid set then detaches the child.
  void markNothingAbsorbed() { nothingAbsorbed_ = 1; }
  bool nothingAbsorbed() const { return nothingAbsorbed_ != 0; }

  // The adjustments of canonical transformation 0; every access marks the adjustment present.
  // Null for an empty list, where the setters below do nothing and the getters read the identity.
  QNT3DTransformation* leftAdjust();
  QNT3DTransformation* rightAdjust();
  QNT3DTransformation* leftAdjust() const;
  QNT3DTransformation* rightAdjust() const;

  // Matrices are re-orthonormalised.
  void setMatrixL(QNT3x3Matrix const& matrix);
  void setMatrixR(QNT3x3Matrix const& matrix);
  void setVectorL(Math3Vector const& vector);
  void setVectorR(Math3Vector const& vector);
  void setTransfoL(QNT3DTransformation const& transformation);
  void setTransfoR(QNT3DTransformation const& transformation);
  void makeMatrixIdenticalL();
  void makeVectorNullL();
  QNT3x3Matrix getMatrixL() const;
  QNT3x3Matrix getMatrixR() const;
  Math3Vector getVectorR() const;
  void getVectorR(double* coordinates) const;
  QNT3DTransformation const& getTransfoL() const;
  QNT3DTransformation const& getTransfoR() const;
  // The caller's list := transformations, adjustments included.
  void setTransformations(QNT3DCanonicalTransformations const& transformations);

private:
  CVectorImp_ConInfo constraints_;
  unsigned int& effLinks_;
  int* variables_;
  unsigned char use6vars_;
  int typeRight_;
  QNT3DCanonicalTransformations& transformations_;
  QNT3DTolerances const& tolerances_;
  unsigned char nothingAbsorbed_ = 0;
};

#endif
