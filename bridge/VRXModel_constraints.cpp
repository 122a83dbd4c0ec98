// The dimension mapping of a request: stored dimensions become solver constraints between the
// handles that the entities stored on the host objects.
#include <algorithm>
#include <cmath>
#include <ctime>

#include "bridge/VRXGeneral.h"
#include "bridge/VRXModel.h"
#include "bridge/VRXOutput.h"
#include "bridge/VRXRuby.h"

namespace {

QNT3DObject h(VALUE entity) { return VRXGeneral::getQNT3DId(entity); }

QNT3DObject hStart(VALUE edge) { return h(VRXRuby::call(edge, "start")); }

double asDouble(VALUE value) { return VRXRuby::toDouble(value); }

double radiusOf(VALUE curve, char const* key) {
  return asDouble(VRXGeneral::getAttribute(curve, key, VRXRuby::newFloat(-2.0)));
}

}  // namespace

int VRXModel::createQNT3DConstraints() {
  long const start = std::clock();
  VALUE const ids = VRXRuby::call(model_.get(), "getConstraintsArrayForEntities", activeEntities_.get());
  long const count = VRXRuby::arrayLength(ids);
  if (count == 0) {
    setStatus(14, "Error VRX_NO_CONSTRAINTS");
    return 14;
  }
  VRXKeptValue partners(VRXRuby::newArray());
  for (long i = 0; i < count && !VRXRuby::failed(); ++i) {
    applyDimension(VRXRuby::call(dimensionStore_.get(), "getConstraint", VRXRuby::arrayEntry(ids, i)), partners.get());
  }
  handOverPartnerRadii(partners.get());
  fixVerticesOfFixedEntities();
  appendStep(" Create constraints ", ticksSince(start));
  return 0;
}

void VRXModel::applyDimension(VALUE dimension, VALUE partners) {
  VALUE const e1 = VRXRuby::call(dimension, "entity1");
  VALUE const e2 = VRXRuby::call(dimension, "entity2");
  VALUE const v = VRXRuby::call(dimension, "value");
  VALUE const typeValue = VRXRuby::call(dimension, "type");
  if (!RB_INTEGER_TYPE_P(typeValue)) {
    return;
  }
  double const value = asDouble(v);
  QNT3DContext const ctx = context_;
  long const type = VRXRuby::toLong(typeValue);
  // Distances measure the vertices of both entities, a radius those of its arc; angles only
  // directions, which a fixed edge or face keeps with its vertices.
  if (type == 21 || type == 22 || type == 51 || type == 52 || type == 53 || type == 57 || type == 58) {
    collectPoints(e1, measuredPoints_);
    if (type != 21 && type != 22) collectPoints(e2, measuredPoints_);
  }
  switch (type) {
    case 20:
      QNT3DCreateFixation(ctx, h(e1));
      if (VRXGeneral::VRXgetEntityType(e1) != VRXGeneral::VERTEX) collectPoints(e1, fixedEntityPoints_);
      break;
    case 21:
      QNT3DCreateDistance(ctx, value, hStart(e1), h(VRXRuby::call(e1, "end")));
      if (VRXOutput::VRXLogVar) {
        VRXOutput::VRXLogMessage("\n\n Length constraint on Edge EntN= ", VRXRuby::toLong(VRXRuby::call(e1, "entityID")));
        VRXOutput::VRXLogMessage("  QNT_id = ", h(e1));
        VRXOutput::VRXLogMessage("   length =   ", value);
        VRXOutput::VRXLogMessage("    !!!!!!!!! created");
      }
      break;
    case 22:
      applyRadius(e1, value, partners);
      break;
    case 51:
      QNT3DCreateParallelism(ctx, h(e1), h(e2));
      QNT3DCreateDistance(ctx, value, hStart(e1), h(e2));
      break;
    case 52:
    case 53:
    case 57:
      QNT3DCreateDistance(ctx, value, h(e1), h(e2));
      break;
    case 54:
      applyPlanarAngle(e1, e2, v, VRXRuby::call(VRXRuby::call(dimension, "varimetEntity"), "flags"));
      break;
    case 55:
    case 60: {
      VALUE const flags = VRXRuby::call(VRXRuby::call(dimension, "varimetEntity"), "flags");
      QNT3DCreateAngle(ctx, asDouble(VRXRuby::call(e1, "getCorrectAngle", e2, v, flags)), h(e1), h(e2));
      break;
    }
    case 56:
      QNT3DCreateAngle(ctx, asDouble(VRXRuby::call(e1, "getCorrectEdgeFaceAngle", e2, v)), h(e1), h(e2));
      break;
    case 58:
      QNT3DCreatePerpendicularity(ctx, h(e1), h(e2));
      QNT3DCreateDistance(ctx, value, hStart(e1), h(e2));
      break;
    case 59:
      QNT3DCreateParallelism(ctx, h(e1), h(e2));
      QNT3DCreateDistance(ctx, value, h(e1), h(e2));
      break;
    default:
      break;
  }
}

void VRXModel::applyPlanarAngle(VALUE e1, VALUE e2, VALUE value, VALUE flags) {
  QNT3DObject const h1 = h(e1);
  QNT3DObject const h2 = h(e2);
  double a = asDouble(VRXRuby::call(e1, "getCorrectPlanarAngle", e2, value, flags));
  VALUE const face = VRXRuby::call(e1, "common_face", e2);
  if (NIL_P(face)) {
    if (a > M_PI) {
      a = 2.0 * M_PI - a;
    }
    QNT3DCreateAngle(context_, a, h1, h2);
    return;
  }
  QNT3DObject const hf = h(face);
  QNT3DCreatePerpendicularity(context_, hf, h1);
  QNT3DCreatePerpendicularity(context_, hf, h2);
  QNT3DObject angle = 0;
  if (VRXRuby::isTrue(VRXRuby::arrayEntry(flags, 0))) {
    VRXOutput::VRXLogMessage("\n inside");
    angle = QNT3DCreatePlanarAngle(context_, hf, a, h1, h2);
  } else {
    VRXOutput::VRXLogMessage("\n outside");
    angle = QNT3DCreatePlanarAngle(context_, hf, a, h2, h1);
  }
  VRXOutput::VRXLogMessage("\n\n Greated planar angle= ", angle);
}

void VRXModel::applyRadius(VALUE arc, double value, VALUE partners) {
  QNT3DContext const ctx = context_;
  if (VRXRuby::toLong(VRXRuby::call(arc, "count_edges")) <= 1) {
    double const chord = asDouble(VRXRuby::call(arc, "edgeLengthForRadiusConstraint", VRXRuby::newFloat(value)));
    QNT3DCreateDistance(ctx, chord, h(VRXGeneral::VRXgetStartVertexOfCurve(arc)),
                        h(VRXGeneral::VRXgetEndVertexOfCurve(arc)));
  }
  VRXRuby::push(radiusChangedCurves_.get(), arc);
  VRXGeneral::setAttribute(arc, "radius", VRXRuby::newFloat(value));
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage("\n\n Radius constraint on ArcCurve EntN= ", VRXRuby::toLong(VRXRuby::call(arc, "entityID")));
  }
  if (!VRXGeneral::VRXcheckIfCurveCircle(arc)) {
    VRXGeneral::VRXsetAdditionalConstraintOnRadiusForArc(ctx, arc, value);
  }
  VRXOutput::VRXLogMessage(" \n search to cylinder");
  VALUE const partner = VRXRuby::call(arc, "getArcCurveToCylinder");
  if (!NIL_P(partner) && radiusOf(partner, "radius") < -1.0) {
    VRXGeneral::setAttribute(partner, "radius2", VRXRuby::newFloat(value));
    VRXRuby::push(partners, partner);
    VRXOutput::VRXLogMessage("     +1");
  }
}

void VRXModel::collectPoints(VALUE entity, std::vector<QNT3DObject>& points) {
  switch (VRXGeneral::VRXgetEntityType(entity)) {
    case VRXGeneral::VERTEX:
      points.push_back(h(entity));
      break;
    case VRXGeneral::EDGE:
      points.push_back(hStart(entity));
      points.push_back(h(VRXRuby::call(entity, "end")));
      break;
    case VRXGeneral::FACE:
    case VRXGeneral::ARC:
    case VRXGeneral::CIRCLE: {
      VALUE const vertices = VRXRuby::call(entity, "vertices");
      for (long i = 0; i < VRXRuby::arrayLength(vertices) && !VRXRuby::failed(); ++i)
        points.push_back(h(VRXRuby::arrayEntry(vertices, i)));
      break;
    }
    default:
      break;
  }
}

// A fixed edge or face is fixed as a plane or line, along which its vertices could slide where
// nothing holds them: they are fixed too, so that they stay where no dimension moves them.
void VRXModel::fixVerticesOfFixedEntities() {
  std::sort(measuredPoints_.begin(), measuredPoints_.end());
  std::vector<QNT3DObject> fixed;
  for (QNT3DObject const point : fixedEntityPoints_) {
    if (point == 0 || std::binary_search(measuredPoints_.begin(), measuredPoints_.end(), point) ||
        std::find(fixed.begin(), fixed.end(), point) != fixed.end())
      continue;
    fixed.push_back(point);
    QNT3DCreateFixation(context_, point);
  }
}

void VRXModel::handOverPartnerRadii(VALUE partners) {
  for (long i = 0; i < VRXRuby::arrayLength(partners) && !VRXRuby::failed(); ++i) {
    VALUE const partner = VRXRuby::arrayEntry(partners, i);
    // Its own radius dimension, or an earlier hand-over of a partner listed twice, wins.
    if (radiusOf(partner, "radius") >= -1.0) {
      continue;
    }
    double const r2 = radiusOf(partner, "radius2");
    collectPoints(partner, measuredPoints_);
    VRXRuby::push(radiusChangedCurves_.get(), partner);
    VRXGeneral::setAttribute(partner, "radius", VRXRuby::newFloat(r2));
    if (!VRXGeneral::VRXcheckIfCurveCircle(partner)) {
      VRXGeneral::VRXsetAdditionalConstraintOnRadiusForArc(context_, partner, r2);
    }
  }
}
