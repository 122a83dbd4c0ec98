#ifndef QNT3DDOFRRPATTERN_H
#define QNT3DDOFRRPATTERN_H

#include "foundation/CMapImp.h"
#include "foundation/CPairImp.h"
#include "foundation/CVectorImp.h"
#include "foundation/Math3Point.h"
#include "foundation/Math3Vector.h"
#include "foundation/QNTString.h"
#include "modelisation/QNT3DDOFRRPatternData.h"

class QNT3DGeomIntConstraint;
class QNT3DTolerances;
class SVectorImp_QNT3DDOFRRConstraintPriority;

// The table of the link patterns of the reduced model. A link between a child rigid set and its
// parent is named by its constraints' type names in priority order, joined by "_"; each known
// key leads to a placement function, which places the child on its parent and says which
// canonical parameters stay free and how many of the link's constraints it keeps, and to a DOF
// function, which weighs the link for the spanning forest. A link is recognised by the longest
// prefix of its key that the table holds. The table is filled once and not changed after.
class QNT3DDOFRRPattern {
public:
  typedef unsigned int (QNT3DDOFRRPattern::*PlacementFunction)(QNT3DDOFRRPatternData&) const;
  typedef unsigned int (QNT3DDOFRRPattern::*DOFFunction)(QNT3DDOFRRPatternData const&) const;

  // The two functions of one key, both null in a new record.
  class Functions {
  public:
    void setPF(PlacementFunction f) { placement_ = f; }
    void setDF(DOFFunction f) { dof_ = f; }
    PlacementFunction getPF() const { return placement_; }
    DOFFunction getDF() const { return dof_; }
    bool operator==(Functions const& other) const { return placement_ == other.placement_ && dof_ == other.dof_; }

  private:
    PlacementFunction placement_ = nullptr;
    DOFFunction dof_ = nullptr;
  };

  class CPairImp_patternMap : public CPairImp<QNTString, Functions> {
  public:
    using CPairImp<QNTString, Functions>::CPairImp;
  };

  class CVectorImp_CPairImp_patternMap : public CVectorImp<CPairImp_patternMap> {
  public:
    using CVectorImp<CPairImp_patternMap>::CVectorImp;
  };

  class CMapImp_patternMap : public CMapImp<CPairImp_patternMap, CVectorImp_CPairImp_patternMap> {
  public:
    using CMapImp<CPairImp_patternMap, CVectorImp_CPairImp_patternMap>::CMapImp;
  };

  // Patterns that a table may leave out, as bits.
  typedef unsigned int QNT3DExcludableDOFRRPatterns;
  static QNT3DExcludableDOFRRPatterns const excludeLineAngle = 1;

  explicit QNT3DDOFRRPattern(QNT3DExcludableDOFRRPatterns mask);
  QNT3DDOFRRPattern(QNT3DDOFRRPattern const&) = delete;
  QNT3DDOFRRPattern& operator=(QNT3DDOFRRPattern const&) = delete;

  void fillPatternMap(QNT3DExcludableDOFRRPatterns mask);
  // Null for a key the table does not hold (the empty key included).
  PlacementFunction getPatternFunction(QNTString const& key) const;
  DOFFunction getNbDOFFunction(QNTString const& key) const;
  char const* delimiterPatternNames() const { return delimiter_; }
  CMapImp_patternMap const& getPatternMap() const { return map_; }

  // Recognition, shared by the weighing and the placement. key grows by constraint i of a
  // link: the delimiter from i = 1 on, then the constraint's type name.
  void appendPatternName(QNTString& key, unsigned int i, QNT3DGeomIntConstraint const& constraint) const;
  // The function of the longest prefix of the data's link that the table knows, or null.
  PlacementFunction findPatternFunction(QNT3DDOFRRPatternData const& data) const;
  // The placements of links that settle directions only (parallelisms, a line angle): they
  // leave the child all three translations.
  static bool settlesDirectionsOnly(PlacementFunction f);
  DOFFunction findNbDOFFunction(QNT3DDOFRRPatternData const& data) const;
  // The weight of a link for the spanning forest: the DOF function of its longest known prefix
  // (0 when none is known). An empty link leaves weight as it was. False when the pattern data
  // cannot take the link's constraints.
  bool weighLink(SVectorImp_QNT3DDOFRRConstraintPriority const& links, QNT3DTolerances const& tolerances,
                 unsigned int& weight) const;

  // Placement functions: 0 placed, 1 cannot place, 6 the link's constraints contradict each other.
  unsigned int pattern_PtPtCoin(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_PtPtCoin_PtPtCoin(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_PtPtCoin_LnLnPar(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_PtPtCoin_SphSphCoin(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_PtLnCoin(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_LnLnCoin(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_LnLnCoin_LnLnCoin(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_LnLnCoin_PtPtCoin(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_LnLnCoin_LnLnPar(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_LnLnCoin_PlPlDis(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_LnLnCoin_SphSphCoin(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_LnLnPar(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_LnLnAng(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_LnLnPar_LnLnPar(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_PlPlDis(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_PlPlDis_PlPlDis(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_PlPlDis_PtPtCoin(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_PlPlDis_LnLnPar(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_PlPlDis_LnPlDis(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_PlPlDis_PtLnCoin(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_PlPlDis_CyConcentric(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_PlPlDis_SphSphCoin(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_SphSphCoin(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_SphSphCoin_SphSphCoin(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_SphSphCoin_LnLnPar(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_PlCiCoin(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_PlCiCoin_CiConcentric(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_CiConcentric(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_CyConcentric(QNT3DDOFRRPatternData& data) const;
  unsigned int pattern_SphConcentric(QNT3DDOFRRPatternData& data) const;

  // DOF functions: the degrees of freedom (0 to 6) that the link takes from the child.
  unsigned int nbDOF_pattern_PtPtCoin(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_PtPtCoin_PtPtCoin(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_PtPtCoin_LnLnPar(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_PtPtCoin_SphSphCoin(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_PtLnCoin(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_LnLnCoin(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_LnLnCoin_LnLnCoin(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_LnLnCoin_PtPtCoin(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_LnLnCoin_LnLnPar(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_LnLnCoin_PlPlDis(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_LnLnCoin_SphSphCoin(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_LnLnPar(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_LnLnAng(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_LnLnPar_LnLnPar(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_PlPlDis(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_PlPlDis_PlPlDis(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_PlPlDis_PtPtCoin(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_PlPlDis_LnLnPar(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_PlPlDis_LnPlDis(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_PlPlDis_PtLnCoin(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_PlPlDis_CyConcentric(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_PlPlDis_SphSphCoin(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_SphSphCoin(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_SphSphCoin_SphSphCoin(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_SphSphCoin_LnLnPar(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_PlCiCoin(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_PlCiCoin_CiConcentric(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_CiConcentric(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_CyConcentric(QNT3DDOFRRPatternData const& data) const;
  unsigned int nbDOF_pattern_SphConcentric(QNT3DDOFRRPatternData const& data) const;

private:
  CMapImp_patternMap map_;
  char const* delimiter_;
};

// |(|p - q| - d) / linear tolerance|: above 1.0 the distance misses d.
double checkSphereSphereDistance(Math3Point const& p, Math3Point const& q, double d, QNT3DTolerances const& tol);
// |(distance of p from the line through q along v - d) / linear tolerance|.
double checkPointLineDistance(Math3Point const& p, Math3Point const& q, Math3Vector const& v, double d,
                              QNT3DTolerances const& tol);

#endif
