#include "modelisation/QNT3DDOFRRPattern.h"

#include "model/QNT3DGeomIntConstraint.h"
#include "model/QNT3DGeomObject.h"
#include "model/QNT3DResultCodes.h"

// Placements that do no geometry of their own: a sphere places by its centre, a circle's plane
// counts as a plane, and a concentricity places as the coincidence of a point or line with the
// centre or axis. A point-on-line placement whose line lies on the child keeps nothing, and the
// placement of the rigid set then lets the child move freely, whatever constraint led there.

namespace {

typedef QNT3DDOFRRPatternData Data;

// Argument 0 of constraint i, or null.
QNT3DGeomObject const* firstArgument(Data const& data, unsigned int i) {
  QNT3DGeomIntConstraint const* const c = data.getConstraint(i);
  return c != nullptr ? c->getArg(0) : nullptr;
}

bool isPoint(QNT3DGeomObject const* o) { return o->type() == QNT3DGeomObject::OBJ_INT_POINT; }

// A point measured at the centre rather than anywhere on the axis.
bool atCentre(Data const& data, unsigned int i) { return data.getConstraint(i)->getMMode(1) == 3; }

}  // namespace

unsigned int QNT3DDOFRRPattern::pattern_SphSphCoin(Data& data) const { return pattern_PtPtCoin(data); }

unsigned int QNT3DDOFRRPattern::pattern_SphSphCoin_SphSphCoin(Data& data) const {
  return pattern_PtPtCoin_SphSphCoin(data);
}

unsigned int QNT3DDOFRRPattern::pattern_SphSphCoin_LnLnPar(Data& data) const { return pattern_PtPtCoin_LnLnPar(data); }

unsigned int QNT3DDOFRRPattern::pattern_PlCiCoin(Data& data) const { return pattern_PlPlDis(data); }

unsigned int QNT3DDOFRRPattern::pattern_PlCiCoin_CiConcentric(Data& data) const {
  QNT3DGeomObject const* const o = firstArgument(data, 1);
  if (o == nullptr) return QNT3D_ERROR;
  if (!isPoint(o)) return pattern_LnLnCoin_PlPlDis(data);
  return atCentre(data, 1) ? pattern_PlPlDis_PtPtCoin(data) : pattern_PlPlDis_PtLnCoin(data);
}

unsigned int QNT3DDOFRRPattern::pattern_CiConcentric(Data& data) const {
  QNT3DGeomObject const* const o = firstArgument(data, 0);
  if (o == nullptr) return QNT3D_ERROR;
  if (!isPoint(o)) return pattern_LnLnCoin(data);
  return atCentre(data, 0) ? pattern_PtPtCoin(data) : pattern_PtLnCoin(data);
}

unsigned int QNT3DDOFRRPattern::pattern_CyConcentric(Data& data) const {
  QNT3DGeomObject const* const o = firstArgument(data, 0);
  if (o == nullptr) return QNT3D_ERROR;
  return isPoint(o) ? pattern_PtLnCoin(data) : pattern_LnLnCoin(data);
}

unsigned int QNT3DDOFRRPattern::pattern_SphConcentric(Data& data) const {
  QNT3DGeomObject const* const o = firstArgument(data, 0);
  if (o == nullptr) return QNT3D_ERROR;
  return o->vector().isNull() ? pattern_PtPtCoin(data) : pattern_PtLnCoin(data);
}

unsigned int QNT3DDOFRRPattern::pattern_PlPlDis_CyConcentric(Data& data) const {
  QNT3DGeomObject const* const o = firstArgument(data, 1);
  if (o == nullptr) return QNT3D_ERROR;
  return isPoint(o) ? pattern_PlPlDis_PtLnCoin(data) : pattern_LnLnCoin_PlPlDis(data);
}
