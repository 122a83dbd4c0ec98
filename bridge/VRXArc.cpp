/*
 * Represents an arc of the Ruby model in QNT3D by three points: its two ends and its centre. The
 * points are created first, as the later steps use their stored handles. The ends are then tied to
 * the faces at their vertices and, depending on the mode, to plain edges, while the centre is tied
 * to the faces the curve names for it. Afterwards the same three points tell whether the arc has
 * moved.
 */
#include "bridge/VRXArc.h"

#include <string>

#include "bridge/VRXGeneral.h"
#include "bridge/VRXOutput.h"
#include "bridge/VRXRuby.h"

namespace {

long entityId(VALUE entity) { return VRXRuby::toLong(VRXRuby::call(entity, "entityID")); }

}  // namespace

VRXArc::VRXArc(unsigned int index, VALUE activeEntities)
    : VRXArc(index, activeEntities, {"Arc", "Arc", "Arc"}) {
  // Its inner vertices, the middle one included, must keep no handle of an earlier request.
  VRXGeneral::VRXremoveHandlesOnVerticesOfCurve(getEntity());
}

// Leaves the vertices' handles alone, unlike the constructor above; the names only change the
// wording of the log.
VRXArc::VRXArc(unsigned int index, VALUE activeEntities, LogNames names)
    : VRXArcCurve(index, activeEntities), names_(names) {}

int VRXArc::createQNT3DGeoObject(QNT3DContext ctx) {
  VALUE const curve = getEntity();
  // The guard also saves the call into Ruby for the entity's ID when logging is off.
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage(std::string(" Creating QNT3D Rigid Set from ") + names_.objects + " EntN= ",
                             entityId(curve));
    VRXOutput::VRXLogMessage(std::string(" \n      Vertices choosen for ") + names_.vertices + ": ");
  }
  start_ = pointAtVertex(ctx, VRXGeneral::VRXgetStartVertexOfCurve(curve));
  end_ = pointAtVertex(ctx, VRXGeneral::VRXgetEndVertexOfCurve(curve));
  centre_ = VRXGeneral::VRXcreateQNT3DPointFormPoint3d(ctx, VRXRuby::call(curve, "center"));
  // The centre has no vertex of its own here, so its handle is recorded on the curve.
  VRXGeneral::setAttribute(curve, "Center_QNT_id", VRXRuby::newInteger(static_cast<long>(centre_)));
  VRXOutput::VRXLogMessage("\n               Add point to rigid set Center");
  VRXOutput::VRXLogMessage("  new QNT_id = ", centre_);
  return 0;
}

// firstFace is 0 until a face has been handled and is then kept by the caller between calls. For
// faces 11, 12 and 13 the centre is tied to each, and 11 is paired with 12 and with 13, but 12 not
// with 13.
void VRXArc::createQNT3DCoincidenceFromCenterCurveToFace(QNT3DContext ctx, VALUE curve, QNT3DObject face,
                                                         QNT3DObject& firstFace) {
  QNT3DCreateCoincidence(ctx, centre_, face);
  VRXOutput::VRXLogMessage("   !!!!!! center->face coincident created");
  VRXGeneral::setAttribute(curve, "Face_QNT_id", VRXRuby::newInteger(static_cast<long>(face)));
  VRXOutput::VRXLogMessage("\n      face for arccurve=  ", face);
  // Every further face that carries the arc lies in the first one's plane.
  if (firstFace != 0) {
    QNT3DCreateCoincidence(ctx, firstFace, face);
  } else {
    firstFace = face;
  }
}

int VRXArc::createQNT3DCoincidences(QNT3DContext ctx, int mode) {
  VALUE const curve = getEntity();
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage(std::string(" Creating QNT3D coincidences from ") + names_.coincidences + " EntN= ",
                             entityId(curve));
    VRXOutput::VRXLogMessage("  QNT_id = ", getQNT3DId());
  }
  QNT3DObject firstFace = 0;
  VALUE const ends[] = {VRXGeneral::VRXgetStartVertexOfCurve(curve), VRXGeneral::VRXgetEndVertexOfCurve(curve)};
  QNT3DObject const points[] = {start_, end_};
  // A failed Ruby call ends both loops, so no further faces are processed after it.
  for (int side = 0; side < 2 && !VRXRuby::failed(); ++side) {
    VALUE const vertex = ends[side];
    logVertex(vertex, points[side], "\n       to:");
    VALUE const faces = VRXRuby::call(vertex, "faces");
    for (long i = 0; i < VRXRuby::arrayLength(faces) && !VRXRuby::failed(); ++i) {
      VALUE const face = VRXRuby::arrayEntry(faces, i);
      // A face on a cylinder is tied neither to the centre nor to the ends.
      if (VRXGeneral::VRXcheckIfFaceOnCylinder(face)) {
        continue;
      }
      // A face that carries the arc touches both ends, so asking from the start vertex is enough;
      // asking again at the end would repeat the centre's coincidences.
      if (side == 0 && !NIL_P(VRXRuby::call(curve, "faceForConincidentWithCenterOfArc", face))) {
        createQNT3DCoincidenceFromCenterCurveToFace(ctx, curve, VRXGeneral::getQNT3DId(face), firstFace);
      }
      // An arc's ends lie on their faces in every mode.
      tie(ctx, points[side], face, "\n        ", true);
    }
    // The mode decides only about the edges.
    if (tiesVertexToEdges(mode)) {
      tieToPlainEdges(ctx, points[side], vertex, "\n        ");
    }
  }
  return 0;
}

unsigned int VRXArc::checkFlags(QNT3DContext ctx) {
  // The test stops at the first point found to have moved.
  logCheckFlags(moved(ctx, start_) || moved(ctx, end_) || moved(ctx, centre_));
  return getCountEntitiesToUpdate();
}

// Gives the ARC value rather than a number of entities, or 0 when nothing has changed.
unsigned int VRXArc::getCountEntitiesToUpdate() { return getChanged() ? VRXGeneral::ARC : 0; }
