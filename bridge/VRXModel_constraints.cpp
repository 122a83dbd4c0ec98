// The dimension mapping of a request: stored dimensions become solver constraints between the
// handles that the entities stored on the host objects. A dimension that cannot be held as it
// is refuses the whole request before anything moves.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>

#include "bridge/VRXDimension.h"
#include "bridge/VRXGeneral.h"
#include "bridge/VRXModel.h"
#include "bridge/VRXOutput.h"
#include "bridge/VRXRuby.h"

namespace {

QNT3DObject h(VALUE entity) { return VRXGeneral::getQNT3DId(entity); }

QNT3DObject hStart(VALUE edge) { return h(VRXRuby::call(edge, "start")); }

// An open arc makes no object of its own: fixing its centre, with its end vertices fixed as a
// fixed entity's vertices are, holds it.
QNT3DObject hFixed(VALUE entity) {
  if (VRXGeneral::VRXgetEntityType(entity) != VRXGeneral::ARC) return h(entity);
  return VRXGeneral::getCentreQNT3DId(entity);
}

double radiusOf(VALUE curve, char const* key) {
  return VRXRuby::toDouble(VRXGeneral::getAttribute(curve, key, VRXRuby::newFloat(-2.0)));
}

VALUE flagsOf(VRXDimension const& dimension) {
  return VRXRuby::call(VRXRuby::call(dimension.object(), "varimetEntity"), "flags");
}

// The angle the add-on turned a dimension's value into: false when it is no finite number.
bool angleAnswer(VALUE answer, double& angle) { return VRXRuby::toNumber(answer, angle) && std::isfinite(angle); }

char const* const NO_SOLVER_OBJECT = "no solver object for its entities";
char const* const NO_ANGLE = "the add-on's angle not a finite number";

// Its place in the list of the request, its identifier in the store and its type.
std::string dimensionText(long n, VALUE id, VALUE type, char const* reason) {
  return "dimension N= " + std::to_string(n) + "  id= " + VRXRuby::inspect(id) + "  type= " + VRXRuby::inspect(type) +
         ": " + reason;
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
    VALUE const id = VRXRuby::arrayEntry(ids, i);
    VRXDimension const dimension(VRXRuby::call(dimensionStore_.get(), "getConstraint", id));
    if (VRXRuby::failed()) break;
    char const* reason = "";
    int status = dimension.check([this](VALUE entity) { return isInModel(entity); }, reason);
    if (status == 0) status = applyDimension(dimension, i, id, partners.get(), reason);
    if (status != 0 && !VRXRuby::failed()) return refuse(status, dimensionText(i, id, dimension.typeObject(), reason));
  }
  int const handedOver = handOverPartnerRadii(partners.get());
  if (handedOver != 0) return handedOver;
  fixVerticesOfFixedEntities();
  appendStep(" Create constraints ", ticksSince(start));
  return 0;
}

int VRXModel::applyDimension(VRXDimension const& dimension, long n, VALUE id, VALUE partners, char const*& reason) {
  VALUE const e1 = dimension.entity1();
  VALUE const e2 = dimension.entity2();
  VALUE const v = dimension.valueObject();
  double const value = dimension.value();
  QNT3DContext const ctx = context_;
  // A creator answers 0 for a handle that names no solver object of this request (an entity
  // left out of the model) or a pair of objects it cannot join: the dimension would not hold.
  bool held = true;
  auto hold = [&held](QNT3DObject constraint) { held = held && constraint != 0; };
  double angle = 0.0;
  long const type = dimension.type();
  noteMeasuredPoints(type, e1, e2);
  switch (type) {
    case 20:
      hold(QNT3DCreateFixation(ctx, hFixed(e1)));
      if (VRXGeneral::VRXgetEntityType(e1) == VRXGeneral::EDGE) collectPoints(e1, fixedEdgePoints_);
      if (VRXGeneral::VRXgetEntityType(e1) == VRXGeneral::ARC) {
        collectPoints(e1, fixedArcPoints_);
      } else if (VRXGeneral::VRXgetEntityType(e1) != VRXGeneral::VERTEX) {
        collectPoints(e1, fixedEntityPoints_);
      }
      break;
    case 21:
      hold(QNT3DCreateDistance(ctx, value, hStart(e1), h(VRXRuby::call(e1, "end"))));
      if (VRXOutput::VRXLogVar) {
        VRXOutput::VRXLogMessage("\n\n Length constraint on Edge EntN= ", VRXRuby::toLong(VRXRuby::call(e1, "entityID")));
        VRXOutput::VRXLogMessage("  QNT_id = ", h(e1));
        VRXOutput::VRXLogMessage("   length =   ", value);
        VRXOutput::VRXLogMessage("    !!!!!!!!! created");
      }
      break;
    case 22:
      return applyRadius(e1, value, n, id, partners, reason);
    case 51:
      hold(QNT3DCreateParallelism(ctx, h(e1), h(e2)));
      hold(QNT3DCreateDistance(ctx, value, hStart(e1), h(e2)));
      break;
    case 52:
    case 53:
    case 57:
      hold(QNT3DCreateDistance(ctx, value, h(e1), h(e2)));
      break;
    case 54:
      return applyPlanarAngle(e1, e2, v, flagsOf(dimension), reason);
    case 55:
    case 60:
      if (!angleAnswer(VRXRuby::call(e1, "getCorrectAngle", e2, v, flagsOf(dimension)), angle)) {
        reason = NO_ANGLE;
        return QNT3D_OUT_OF_RANGE;
      }
      hold(QNT3DCreateAngle(ctx, angle, h(e1), h(e2)));
      break;
    case 56:
      if (!angleAnswer(VRXRuby::call(e1, "getCorrectEdgeFaceAngle", e2, v), angle)) {
        reason = NO_ANGLE;
        return QNT3D_OUT_OF_RANGE;
      }
      hold(QNT3DCreateAngle(ctx, angle, h(e1), h(e2)));
      break;
    case 58:
      hold(QNT3DCreatePerpendicularity(ctx, h(e1), h(e2)));
      hold(QNT3DCreateDistance(ctx, value, hStart(e1), h(e2)));
      break;
    case 59:
      hold(QNT3DCreateParallelism(ctx, h(e1), h(e2)));
      hold(QNT3DCreateDistance(ctx, value, h(e1), h(e2)));
      break;
    default:
      break;
  }
  if (held) return 0;
  reason = NO_SOLVER_OBJECT;
  return QNT3D_INVALID_OBJECT;
}

int VRXModel::applyPlanarAngle(VALUE e1, VALUE e2, VALUE value, VALUE flags, char const*& reason) {
  QNT3DObject const h1 = h(e1);
  QNT3DObject const h2 = h(e2);
  double a = 0.0;
  if (!angleAnswer(VRXRuby::call(e1, "getCorrectPlanarAngle", e2, value, flags), a)) {
    reason = NO_ANGLE;
    return QNT3D_OUT_OF_RANGE;
  }
  VALUE const face = VRXRuby::call(e1, "common_face", e2);
  bool made = true;
  if (NIL_P(face)) {
    if (a > M_PI) {
      a = 2.0 * M_PI - a;
    }
    made = QNT3DCreateAngle(context_, a, h1, h2) != 0;
  } else {
    QNT3DObject const hf = h(face);
    made = QNT3DCreatePerpendicularity(context_, hf, h1) != 0;
    made = QNT3DCreatePerpendicularity(context_, hf, h2) != 0 && made;
    QNT3DObject angle = 0;
    if (VRXRuby::isTrue(VRXRuby::arrayEntry(flags, 0))) {
      VRXOutput::VRXLogMessage("\n inside");
      angle = QNT3DCreatePlanarAngle(context_, hf, a, h1, h2);
    } else {
      VRXOutput::VRXLogMessage("\n outside");
      angle = QNT3DCreatePlanarAngle(context_, hf, a, h2, h1);
    }
    VRXOutput::VRXLogMessage("\n\n Greated planar angle= ", angle);
    made = angle != 0 && made;
  }
  if (made) return 0;
  reason = NO_SOLVER_OBJECT;
  return QNT3D_INVALID_OBJECT;
}

int VRXModel::applyRadius(VALUE arc, double value, long n, VALUE id, VALUE partners, char const*& reason) {
  QNT3DContext const ctx = context_;
  if (VRXRuby::toLong(VRXRuby::call(arc, "count_edges")) <= 1) {
    double chord = 0.0;
    VALUE const answer = VRXRuby::call(arc, "edgeLengthForRadiusConstraint", VRXRuby::newFloat(value));
    if (!VRXRuby::toNumber(answer, chord) || !std::isfinite(chord) || chord < 0.0) {
      reason = "the add-on's chord not a finite length";
      return QNT3D_OUT_OF_RANGE;
    }
    if (QNT3DCreateDistance(ctx, chord, h(VRXGeneral::VRXgetStartVertexOfCurve(arc)),
                            h(VRXGeneral::VRXgetEndVertexOfCurve(arc))) == 0) {
      reason = NO_SOLVER_OBJECT;
      return QNT3D_INVALID_OBJECT;
    }
  }
  VRXRuby::push(radiusChangedCurves_.get(), arc);
  VRXGeneral::setAttribute(arc, "radius", VRXRuby::newFloat(value));
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage("\n\n Radius constraint on ArcCurve EntN= ", VRXRuby::toLong(VRXRuby::call(arc, "entityID")));
  }
  if (!VRXGeneral::VRXcheckIfCurveCircle(arc) && VRXGeneral::VRXsetAdditionalConstraintOnRadiusForArc(ctx, arc, value) != 0) {
    reason = NO_SOLVER_OBJECT;
    return QNT3D_INVALID_OBJECT;
  }
  VRXOutput::VRXLogMessage(" \n search to cylinder");
  VALUE const partner = VRXRuby::call(arc, "getArcCurveToCylinder");
  if (!NIL_P(partner) && radiusOf(partner, "radius") < -1.0) {
    VRXGeneral::setAttribute(partner, "radius2", VRXRuby::newFloat(value));
    // With the dimension that handed it over, to name it should the partner refuse.
    VALUE const entry = VRXRuby::newArray();
    VRXRuby::push(entry, partner);
    VRXRuby::push(entry, VRXRuby::newInteger(n));
    VRXRuby::push(entry, id);
    VRXRuby::push(partners, entry);
    VRXOutput::VRXLogMessage("     +1");
  }
  return 0;
}

int VRXModel::handOverPartnerRadii(VALUE partners) {
  for (long i = 0; i < VRXRuby::arrayLength(partners) && !VRXRuby::failed(); ++i) {
    VALUE const entry = VRXRuby::arrayEntry(partners, i);
    VALUE const partner = VRXRuby::arrayEntry(entry, 0);
    // Its own radius dimension, or an earlier hand-over of a partner listed twice, wins.
    if (radiusOf(partner, "radius") >= -1.0) {
      continue;
    }
    double const r2 = radiusOf(partner, "radius2");
    collectPoints(partner, measuredPoints_);
    collectPoints(partner, radiusPoints_);
    VRXRuby::push(radiusChangedCurves_.get(), partner);
    VRXGeneral::setAttribute(partner, "radius", VRXRuby::newFloat(r2));
    if (!VRXGeneral::VRXcheckIfCurveCircle(partner) &&
        VRXGeneral::VRXsetAdditionalConstraintOnRadiusForArc(context_, partner, r2) != 0 && !VRXRuby::failed()) {
      return refuse(QNT3D_INVALID_OBJECT,
                    dimensionText(VRXRuby::toLong(VRXRuby::arrayEntry(entry, 1)), VRXRuby::arrayEntry(entry, 2),
                                  INT2FIX(22), "no solver object at the other end of its cylinder"));
    }
  }
  return 0;
}

// Distances measure the vertices of both entities, a radius those of its arc. An angle turns
// the edges it joins: their vertices are measured too, except those of an edge fixed itself,
// whose direction the fixation keeps. Faces in angles keep their vertices.
void VRXModel::noteMeasuredPoints(long type, VALUE e1, VALUE e2) {
  switch (type) {
    case 21:
      collectPoints(e1, measuredPoints_);
      break;
    case 22:
      collectPoints(e1, measuredPoints_);
      collectPoints(e1, radiusPoints_);
      break;
    case 51:
    case 52:
    case 53:
    case 57:
    case 58:
      collectPoints(e1, measuredPoints_);
      collectPoints(e2, measuredPoints_);
      break;
    case 54:
    case 55:
      collectPoints(e1, turnedPoints_);
      collectPoints(e2, turnedPoints_);
      break;
    case 56:
      collectPoints(e1, turnedPoints_);
      break;
    default:
      break;
  }
}

bool VRXModel::isInModel(VALUE entity) {
  if (NIL_P(elements_.get())) {
    elements_.set(VRXRuby::newIdentityHash());
    forEachValidElement([this](long, VALUE element) { VRXRuby::call(elements_.get(), "[]=", element, Qtrue); });
  }
  auto const isElement = [this](VALUE element) {
    return VRXRuby::isTrue(VRXRuby::call(elements_.get(), "key?", element));
  };
  switch (VRXGeneral::VRXgetEntityType(entity)) {
    case VRXGeneral::EDGE:
    case VRXGeneral::FACE:
      return isElement(entity);
    case VRXGeneral::VERTEX: {
      VALUE const edges = VRXRuby::call(entity, "edges");
      for (long i = 0; i < VRXRuby::arrayLength(edges) && !VRXRuby::failed(); ++i)
        if (isElement(VRXRuby::arrayEntry(edges, i))) return true;
      return false;
    }
    case VRXGeneral::ARC:
    case VRXGeneral::CIRCLE:
      return isElement(VRXRuby::call(entity, "first_edge"));
    default:
      return false;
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

namespace {

void sortUnique(std::vector<QNT3DObject>& points) {
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
}

bool holds(std::vector<QNT3DObject> const& sorted, QNT3DObject point) {
  return std::binary_search(sorted.begin(), sorted.end(), point);
}

}  // namespace

// A fixed edge or face is fixed as a line or plane, along which its vertices could slide where
// nothing holds them: they are fixed too, so that they stay where no dimension moves them. A fixed
// open arc has only its centre fixed, and nothing would keep an end that a distance or an angle
// moves on the arc: its ends stay, unless a radius moves them about the centre.
void VRXModel::fixVerticesOfFixedEntities() {
  sortUnique(measuredPoints_);
  sortUnique(radiusPoints_);
  sortUnique(turnedPoints_);
  sortUnique(fixedEdgePoints_);
  sortUnique(fixedEntityPoints_);
  sortUnique(fixedArcPoints_);
  std::vector<QNT3DObject> fixedArcEnds;
  for (QNT3DObject const point : fixedArcPoints_) {
    if (point == 0 || holds(radiusPoints_, point)) continue;
    QNT3DCreateFixation(context_, point);
    fixedArcEnds.push_back(point);
  }
  for (QNT3DObject const point : fixedEntityPoints_) {
    bool const turned = holds(turnedPoints_, point) && !holds(fixedEdgePoints_, point);
    if (point == 0 || holds(measuredPoints_, point) || turned || holds(fixedArcEnds, point)) continue;
    QNT3DCreateFixation(context_, point);
  }
}
