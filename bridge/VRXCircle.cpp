/*
 * Models a closed curve as a rigid set of three points spread around it, which fixes its shape
 * while the solver moves it. The constructor picks the vertex indices and clears old handles,
 * createQNT3DGeoObject makes the points, and createQNT3DCoincidences ties them to faces and plain
 * edges. That order matters, since the ties use the points kept in points_. After the solve, the
 * state of the rigid set alone decides whether the circle counts as changed.
 */
#include "bridge/VRXCircle.h"

#include "bridge/VRXGeneral.h"
#include "bridge/VRXOutput.h"
#include "bridge/VRXRuby.h"

namespace {

long entityId(VALUE entity) { return VRXRuby::toLong(VRXRuby::call(entity, "entityID")); }

}  // namespace

VRXCircle::VRXCircle(unsigned int index, VALUE activeEntities) : VRXArcCurve(index, activeEntities) {
  VALUE const curve = getEntity();
  long const n = VRXRuby::toLong(VRXRuby::call(curve, "count_edges"));
  // For n = 8, i1 is 2 and i2 is 2 * 2 + 2 * 2 / 3 = 5, which equals 16 / 3 rounded down.
  i1_ = n / 3;
  // 2n / 3 without forming 2n, which a count near the largest long would overflow.
  i2_ = n / 3 * 2 + n % 3 * 2 / 3;
  // Its vertices other than the three chosen must keep no handle of an earlier request, nor
  // must the chosen ones before their points are made.
  VRXGeneral::VRXremoveHandlesOnVerticesOfCurve(curve);
}

// Looked up afresh by both creation steps; entry i must name the same vertex each time, because
// points_[i] belongs to it.
void VRXCircle::chosenVertices(VALUE curve, VALUE chosen[3]) {
  VALUE const vertices = VRXRuby::call(curve, "vertices");
  chosen[0] = VRXGeneral::VRXgetStartVertexOfCurve(curve);
  chosen[1] = VRXRuby::arrayEntry(vertices, i1_);
  chosen[2] = VRXRuby::arrayEntry(vertices, i2_);
}

int VRXCircle::createQNT3DGeoObject(QNT3DContext ctx) {
  VALUE const curve = getEntity();
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage(" Creating QNT3D Rigid Set from Circle EntN= ", entityId(curve));
  }
  // The set starts empty and its handle is stored at once; the loop then adds the points one by
  // one.
  QNT3DObject const rigidSet = QNT3DCreateRigidSet(ctx, 0, nullptr);
  storeHandle(curve, rigidSet);
  VRXOutput::VRXLogMessage(" \n      Vertices choosen for Circle: ");
  VALUE chosen[3];
  chosenVertices(curve, chosen);
  for (int i = 0; i < 3 && !VRXRuby::failed(); ++i) {
    // Non-zero only if another entity made a point here after the constructor cleared the curve's
    // vertices.
    QNT3DObject const earlier = VRXGeneral::getQNT3DId(chosen[i]);
    QNT3DObject const point = VRXGeneral::VRXcreateQNT3DPointFormPoint3d(ctx, VRXRuby::call(chosen[i], "position"));
    // It is the new point that joins the set, even when an earlier one exists, so the set's three
    // members are its own.
    QNT3DAddObjectsToRigidSet(ctx, rigidSet, 1, &point);
    VRXGeneral::setQNT3DId(chosen[i], point);
    if (VRXOutput::VRXLogVar) {
      VRXOutput::VRXLogMessage("\n               Add point to rigid set from vertex EntN= ", entityId(chosen[i]));
      VRXOutput::VRXLogMessage("  new QNT_id = ", point);
      VRXOutput::VRXLogMessage(" ||result get_QNT_id= ", VRXGeneral::getQNT3DId(chosen[i]));
    }
    points_[i] = point;
    if (earlier != 0) {
      // Later ties start from the earlier point; the coincidence carries them over to the rigid
      // set's member.
      points_[i] = earlier;
      QNT3DCreateCoincidence(ctx, point, earlier);
      VRXOutput::VRXLogMessage("   !!!!!!coincident created");
    }
  }
  return 0;
}

int VRXCircle::createQNT3DCoincidences(QNT3DContext ctx, int mode) {
  VALUE const curve = getEntity();
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage(" Creating QNT3D coincidences from Circle EntN= ", entityId(curve));
    VRXOutput::VRXLogMessage("  QNT_id = ", getQNT3DId());
  }
  VALUE chosen[3];
  chosenVertices(curve, chosen);
  for (int i = 0; i < 3 && !VRXRuby::failed(); ++i) {
    logVertex(chosen[i], points_[i], "\n        to:");
    VALUE const faces = VRXRuby::call(chosen[i], "faces");
    for (long j = 0; j < VRXRuby::arrayLength(faces) && !VRXRuby::failed(); ++j) {
      VALUE const face = VRXRuby::arrayEntry(faces, j);
      // Faces are tied in any mode, unlike the edges below, which depend on it.
      if (!VRXGeneral::VRXcheckIfFaceOnCylinder(face)) {
        tie(ctx, points_[i], face, "\n         ", false);
      }
    }
    // Plain edges are tied at the start vertex alone, and only in modes 51, 52 and 54; in mode 53
    // the circle ties to faces only.
    if (i == 0 && tiesVertexToEdges(mode)) {
      tieToPlainEdges(ctx, points_[0], chosen[0], "\n         ");
    }
  }
  return 0;
}

unsigned int VRXCircle::checkFlags(QNT3DContext ctx) {
  // Must come before the return, which answers CIRCLE or 0 from the flag set here.
  logCheckFlags(moved(ctx, getQNT3DId()));
  return getCountEntitiesToUpdate();
}

unsigned int VRXCircle::getCountEntitiesToUpdate() { return getChanged() ? VRXGeneral::CIRCLE : 0; }
