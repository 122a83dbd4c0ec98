/*
 * Maps the type names of one or two constraints to a pair of member functions, one that places and
 * one that counts degrees of freedom. The constructor fills the map from a fixed table, minus the
 * patterns that the mask excludes. Callers build a key by appending constraint names one at a
 * time, and the find functions try the stored keys from the last link back to the first. A key
 * without a pattern yields null functions, which callers must test for. Two free functions at the
 * end express distance errors in units of the linear tolerance.
 */
#include "modelisation/QNT3DDOFRRPattern.h"

#include <cmath>

#include "foundation/QNT3DElementaryGeometry.h"
#include "foundation/QNT3DTolerances.h"
#include "model/QNT3DGeomIntConstraint.h"
#include "modelisation/QNT3DCanonicalTransformations.h"
#include "modelisation/SVectorImp_QNT3DDOFRRConstraintPriority.h"

namespace {

// Room for the empty key and every pattern.
unsigned int const kPatternCapacity = 30;
unsigned int const kPatternStep = 10;

// The order of the two names matters: PlanePlaneDistance followed by PointPointCoincidence has a
// row, the reverse order has none. Both functions are member pointers and need a pattern object to
// be called on.
struct PatternRow {
  char const* first;
  char const* second;  // null for a pattern of one constraint
  QNT3DDOFRRPattern::PlacementFunction placement;
  QNT3DDOFRRPattern::DOFFunction dof;
};

typedef QNT3DDOFRRPattern P;

// The table in its order; the keys are the constraint classes' type names.
PatternRow const kRows[] = {
    {"PointPointCoincidence", nullptr, &P::pattern_PtPtCoin, &P::nbDOF_pattern_PtPtCoin},
    {"PointPointCoincidence", "PointPointCoincidence", &P::pattern_PtPtCoin_PtPtCoin,
     &P::nbDOF_pattern_PtPtCoin_PtPtCoin},
    {"PointPointCoincidence", "LineLineParallelism", &P::pattern_PtPtCoin_LnLnPar, &P::nbDOF_pattern_PtPtCoin_LnLnPar},
    {"PointPointCoincidence", "SphereSphereCoincidence", &P::pattern_PtPtCoin_SphSphCoin,
     &P::nbDOF_pattern_PtPtCoin_SphSphCoin},
    {"PointLineCoincidence", nullptr, &P::pattern_PtLnCoin, &P::nbDOF_pattern_PtLnCoin},
    {"LineLineCoincidence", nullptr, &P::pattern_LnLnCoin, &P::nbDOF_pattern_LnLnCoin},
    {"LineLineCoincidence", "LineLineCoincidence", &P::pattern_LnLnCoin_LnLnCoin, &P::nbDOF_pattern_LnLnCoin_LnLnCoin},
    {"LineLineCoincidence", "PointPointCoincidence", &P::pattern_LnLnCoin_PtPtCoin,
     &P::nbDOF_pattern_LnLnCoin_PtPtCoin},
    {"LineLineCoincidence", "LineLineParallelism", &P::pattern_LnLnCoin_LnLnPar, &P::nbDOF_pattern_LnLnCoin_LnLnPar},
    {"LineLineCoincidence", "PlanePlaneDistance", &P::pattern_LnLnCoin_PlPlDis, &P::nbDOF_pattern_LnLnCoin_PlPlDis},
    {"LineLineCoincidence", "SphereSphereCoincidence", &P::pattern_LnLnCoin_SphSphCoin,
     &P::nbDOF_pattern_LnLnCoin_SphSphCoin},
    {"LineLineParallelism", nullptr, &P::pattern_LnLnPar, &P::nbDOF_pattern_LnLnPar},
    {"LineLineAngle", nullptr, &P::pattern_LnLnAng, &P::nbDOF_pattern_LnLnAng},
    {"LineLineParallelism", "LineLineParallelism", &P::pattern_LnLnPar_LnLnPar, &P::nbDOF_pattern_LnLnPar_LnLnPar},
    {"PlanePlaneDistance", nullptr, &P::pattern_PlPlDis, &P::nbDOF_pattern_PlPlDis},
    {"PlanePlaneDistance", "PlanePlaneDistance", &P::pattern_PlPlDis_PlPlDis, &P::nbDOF_pattern_PlPlDis_PlPlDis},
    {"PlanePlaneDistance", "PointPointCoincidence", &P::pattern_PlPlDis_PtPtCoin, &P::nbDOF_pattern_PlPlDis_PtPtCoin},
    {"PlanePlaneDistance", "LineLineParallelism", &P::pattern_PlPlDis_LnLnPar, &P::nbDOF_pattern_PlPlDis_LnLnPar},
    {"PlanePlaneDistance", "LinePlaneDistance", &P::pattern_PlPlDis_LnPlDis, &P::nbDOF_pattern_PlPlDis_LnPlDis},
    {"PlanePlaneDistance", "PointLineCoincidence", &P::pattern_PlPlDis_PtLnCoin, &P::nbDOF_pattern_PlPlDis_PtLnCoin},
    {"PlanePlaneDistance", "CylinderConcentric", &P::pattern_PlPlDis_CyConcentric,
     &P::nbDOF_pattern_PlPlDis_CyConcentric},
    {"PlanePlaneDistance", "SphereSphereCoincidence", &P::pattern_PlPlDis_SphSphCoin,
     &P::nbDOF_pattern_PlPlDis_SphSphCoin},
    {"SphereSphereCoincidence", nullptr, &P::pattern_SphSphCoin, &P::nbDOF_pattern_SphSphCoin},
    {"SphereSphereCoincidence", "SphereSphereCoincidence", &P::pattern_SphSphCoin_SphSphCoin,
     &P::nbDOF_pattern_SphSphCoin_SphSphCoin},
    {"SphereSphereCoincidence", "LineLineParallelism", &P::pattern_SphSphCoin_LnLnPar,
     &P::nbDOF_pattern_SphSphCoin_LnLnPar},
    {"PlaneCircleCoincidence", nullptr, &P::pattern_PlCiCoin, &P::nbDOF_pattern_PlCiCoin},
    {"PlaneCircleCoincidence", "CircleConcentric", &P::pattern_PlCiCoin_CiConcentric,
     &P::nbDOF_pattern_PlCiCoin_CiConcentric},
    {"CircleConcentric", nullptr, &P::pattern_CiConcentric, &P::nbDOF_pattern_CiConcentric},
    {"CylinderConcentric", nullptr, &P::pattern_CyConcentric, &P::nbDOF_pattern_CyConcentric},
    {"SphereConcentric", nullptr, &P::pattern_SphConcentric, &P::nbDOF_pattern_SphConcentric},
};

}  // namespace

// The map and the delimiter must both be set before the table is read, since filling joins names
// with the delimiter.
QNT3DDOFRRPattern::QNT3DDOFRRPattern(QNT3DExcludableDOFRRPatterns mask)
    : map_(kPatternCapacity, kPatternStep), delimiter_("_") {
  fillPatternMap(mask);
}

void QNT3DDOFRRPattern::fillPatternMap(QNT3DExcludableDOFRRPatterns mask) {
  // Entry 0: the empty key answers every key that the table does not hold.
  map_[QNTString()];
  // An excluded row is skipped altogether, so looking up LineLineAngle then gives null functions,
  // as for an unknown name.
  for (PatternRow const& row : kRows) {
    if ((mask & excludeLineAngle) != 0 && row.placement == &P::pattern_LnLnAng) continue;
    // Keys must be composed just as appendPatternName does it, or lookups would miss: the second
    // row gives PointPointCoincidence_PointPointCoincidence.
    QNTString key(row.first);
    if (row.second != nullptr) {
      key += delimiter_;
      key += row.second;
    }
    // Indexing the non-const map inserts the key when it is new.
    Functions& functions = map_[key];
    // After a failed insertion the map answers entry 0, which must stay without functions.
    if (map_.isError()) return;
    // Both functions are set together, so a key that has a placement also has its count.
    functions.setPF(row.placement);
    functions.setDF(row.dof);
  }
}

// Returns null for an unknown key, through the empty entry stored first.
QNT3DDOFRRPattern::PlacementFunction QNT3DDOFRRPattern::getPatternFunction(QNTString const& key) const {
  return map_[key].getPF();
}

QNT3DDOFRRPattern::DOFFunction QNT3DDOFRRPattern::getNbDOFFunction(QNTString const& key) const {
  return map_[key].getDF();
}

// Call it with i rising from 0 on the same key, so that the key grows link by link:
// PlanePlaneDistance, then PlanePlaneDistance_LinePlaneDistance. The first name gets no delimiter.
void QNT3DDOFRRPattern::appendPatternName(QNTString& key, unsigned int i,
                                          QNT3DGeomIntConstraint const& constraint) const {
  if (i > 0) key += delimiter_;
  // This text must equal the table's spelling exactly; a constraint class renamed on one side only
  // would lose its patterns.
  key += constraint.stype();
}

QNT3DDOFRRPattern::PlacementFunction QNT3DDOFRRPattern::findPatternFunction(QNT3DDOFRRPatternData const& data) const {
  // Going backwards prefers the key with the most names. If the key of three constraints has no
  // row, that of the first two is tried, then that of the first alone. The decrement inside the
  // test lets the unsigned index stop after 0, and a count of zero skips the loop.
  for (unsigned int i = data.getLinksCount(); i-- > 0;)
    if (PlacementFunction const f = getPatternFunction(data.getPatternName(i))) return f;
  return nullptr;
}

// Recognizes the patterns built from parallelism and angle constraints alone by comparing function
// pointers. Null gives false. A new pattern of this kind must be added here as well as to the
// table.
bool QNT3DDOFRRPattern::settlesDirectionsOnly(PlacementFunction f) {
  return f == &P::pattern_LnLnPar || f == &P::pattern_LnLnAng || f == &P::pattern_LnLnPar_LnLnPar;
}

QNT3DDOFRRPattern::DOFFunction QNT3DDOFRRPattern::findNbDOFFunction(QNT3DDOFRRPatternData const& data) const {
  // The same backward search as findPatternFunction; as rows carry both functions, the two stop at
  // the same link for the same data.
  for (unsigned int i = data.getLinksCount(); i-- > 0;)
    if (DOFFunction const f = getNbDOFFunction(data.getPatternName(i))) return f;
  return nullptr;
}

// The weight is the count given by the best matching pattern, or 0 if none matches. It is left
// untouched when there are no links, though the result is true, and when adding a constraint
// fails, so the caller must give it a starting value.
bool QNT3DDOFRRPattern::weighLink(SVectorImp_QNT3DDOFRRConstraintPriority const& links,
                                  QNT3DTolerances const& tolerances, unsigned int& weight) const {
  unsigned int const n = links.Count();
  if (n == 0) return true;
  // No variable table and no transformations: a DOF function only reads.
  unsigned int effLinks = 1;
  QNT3DCanonicalTransformations none;
  QNT3DDOFRRPatternData data(n, effLinks, nullptr, 1, 0, none, tolerances);
  QNTString key;
  for (unsigned int i = 0; i < n; ++i) {
    // A null constraint adds no name to the key but is still handed to addConstraint, whose
    // refusal ends the weighing.
    QNT3DGeomIntConstraint const* const constraint = links[i].getConstraint();
    if (constraint != nullptr) appendPatternName(key, i, *constraint);
    // Each constraint is added with the key of all names so far, which is what lets the search
    // fall back to shorter patterns.
    if (!data.addConstraint(constraint, 0, key)) return false;
  }
  DOFFunction const f = findNbDOFFunction(data);
  weight = f != nullptr ? (this->*f)(data) : 0;
  return true;
}

// The result is a multiple of the linear tolerance, so a value up to 1 is within it. With
// tolerance 0.001 and d = 5, a distance of 5.002 gives 2. Too near and too far count alike, and
// the tolerance must not be zero.
double checkSphereSphereDistance(Math3Point const& p, Math3Point const& q, double d, QNT3DTolerances const& tol) {
  return std::fabs((QNT3DCalcPointPointDistance(p, q) - d) / tol.getLinearTolerance());
}

// The same measure for the distance from p to the line through q along v; for d = 0 it tells how
// far p is off the line.
double checkPointLineDistance(Math3Point const& p, Math3Point const& q, Math3Vector const& v, double d,
                              QNT3DTolerances const& tol) {
  return std::fabs((QNT3DCalcPointLineDistance(p, q, v) - d) / tol.getLinearTolerance());
}
