// The write-back of a solved request: changed faces are recorded and erased, vertices moved to
// their solved points, circles and arcs moved and given their radii, and the faces rebuilt from
// their loops with their materials and links. A write-back that cannot rebuild every face, or
// that the host stops with an error, puts back what it changed before the status 16 or the
// error goes on, so that no request leaves the model with fewer faces than it had, nor with
// faces or edges of its own making.
#include <cstddef>
#include <ctime>
#include <vector>

#include "bridge/VRXEntity.h"
#include "bridge/VRXGeneral.h"
#include "bridge/VRXModel.h"
#include "bridge/VRXOutput.h"
#include "bridge/VRXRuby.h"
#include "bridge/VRXUpdate.h"
#include "bridge/VRXVertexPlaces.h"

namespace {

long entityId(VALUE entity) { return VRXRuby::toLong(VRXRuby::call(entity, "entityID")); }

long faceNumber(VALUE face) { return VRXRuby::toLong(VRXGeneral::getAttribute(face, "N_face", INT2FIX(0))); }

bool stands(VALUE entity) { return VRXRuby::isTrue(VRXRuby::call(entity, "valid?")); }

// The add-on's clean-up of a loop. Putting a face back on the vertices it had, the loop is the
// one the host made that face of, and serves as it is should the add-on refuse it.
VALUE uniqueVertices(VALUE vertices, bool puttingBack) {
  VALUE unique = VRXRuby::call(vertices, "uniq_VRX");
  if (NIL_P(unique) && puttingBack) unique = vertices;
  VRXOutput::VRXputVerticesArray(unique);
  return unique;
}

// A face put back on its old vertices is turned over only against the normal it had.
void useNormal(VALUE info, VALUE normal) {
  VRXRuby::store(info, VRXUpdate::NORMAL, normal);
  for (long j = VRXUpdate::FIRST_ADDITIONAL; j < VRXRuby::arrayLength(info); ++j) {
    VRXRuby::store(VRXRuby::arrayEntry(info, j), VRXUpdate::NORMAL, normal);
  }
}

// Whether one of the face's holes runs through exactly these vertices. The host makes a re-added
// outline a hole only when it lies inside the face and in its plane; a hole that a solve carried
// out of its face, or out of the face's plane, is not made again. The loops are read from the
// last back, since the hole just made is the last the host added: the holes of a face rebuilt one
// by one are then found in time linear in their number, not in its square.
bool hasHole(VALUE face, VALUE vertices) {
  VALUE const loops = VRXRuby::call(face, "loops");
  for (long i = VRXRuby::arrayLength(loops) - 1; i >= 1 && !VRXRuby::failed(); --i) {
    VALUE const own = VRXRuby::call(VRXRuby::arrayEntry(loops, i), "vertices");
    if (VRXRuby::arrayLength(own) == VRXRuby::arrayLength(vertices) &&
        VRXRuby::arrayLength(VRXRuby::call(own, "-", vertices)) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

VRXModel::FaceRecords::FaceRecords()
    : records(VRXRuby::newArray()), faces(VRXRuby::newArray()), normals(VRXRuby::newArray()) {}

int VRXModel::update() {
  long const start = std::clock();
  VRXOutput::VRXLogMessage("\n\n Start Update \n\n");
  VRXOutput::VRXLogMessage("\n countUpdatedVertices= ", changedVertices_);
  VRXOutput::VRXLogMessage("\n countUpdatedFaces= ", changedFaces_);
  VRXOutput::VRXLogMessage("\n countUpdatedArcs= ", changedArcs_);
  VRXOutput::VRXLogMessage("\n countUpdatedCircles= ", changedCircles_);
  VRXKeptValue vertices(VRXRuby::newArray());
  VRXKeptValue faces(VRXRuby::newArray());
  VRXKeptValue arcs(VRXRuby::newArray());
  VRXKeptValue circles(VRXRuby::newArray());
  for (unsigned int slot = 0; slot < entities_.size() && !VRXRuby::failed(); ++slot) {
    VRXOutput::VRXLogMessage("\n  ent N", slot);
    if (!entities_[slot]) continue;
    unsigned int const kind = entities_[slot]->getCountEntitiesToUpdate();
    VALUE const list = kind == VRXGeneral::VERTEX ? vertices.get()
                       : kind == VRXGeneral::FACE ? faces.get()
                       : kind == VRXGeneral::ARC  ? arcs.get()
                       : kind == VRXGeneral::CIRCLE ? circles.get()
                                                    : Qnil;
    if (!NIL_P(list)) {
      VRXRuby::push(list, entities_[slot]->getEntity());
    }
  }
  // Every vertex that a move below can reach, where it is before the first move.
  VRXVertexPlaces places;
  places.take(vertices.get());
  for (VALUE const curves : {arcs.get(), circles.get(), radiusChangedCurves_.get()}) {
    for (long i = 0; i < VRXRuby::arrayLength(curves) && !VRXRuby::failed(); ++i) {
      places.take(VRXRuby::call(VRXRuby::arrayEntry(curves, i), "vertices"));
    }
  }
  VALUE const active = activeEntities_.get();
  VRXOutput::VRXLogMessage("\n operate faces");
  FaceRecords records;
  records.existing.set(VRXRuby::call(active, "to_a"));
  for (long i = 0; i < VRXRuby::arrayLength(faces.get()) && !VRXRuby::failed(); ++i) {
    VALUE const face = VRXRuby::arrayEntry(faces.get(), i);
    VALUE const record = VRXUpdate::storeFace(context_, face);
    VALUE const normal = VRXRuby::call(face, "normal");
    // Stopped before this face was touched: it is no record.
    if (VRXRuby::failed()) break;
    VRXRuby::push(records.records.get(), record);
    VRXRuby::push(records.faces.get(), face);
    VRXRuby::push(records.normals.get(), normal);
    records.rebuilt.push_back(Rebuilt::NOT_YET);
    if (VRXOutput::VRXLogVar) VRXOutput::VRXLogMessage("\n !!erasing Entity EntN= ", entityId(face));
    removeEntityFromObserveErasing(face);
    VRXRuby::call(active, "erase_entities", face);
  }
  VRXOutput::VRXLogMessage("\n Moving vertices");
  for (long i = 0; i < VRXRuby::arrayLength(vertices.get()) && !VRXRuby::failed(); ++i) {
    VALUE const vertex = VRXRuby::arrayEntry(vertices.get(), i);
    // A vertex on a curve moves with its arc or circle.
    if (!VRXRuby::isTrue(VRXRuby::call(vertex, "onCurve?"))) {
      VRXUpdate::VRXtranslateVertex(context_, active, vertex, VRXGeneral::getQNT3DId(vertex));
    }
  }
  moveCurves(arcs.get(), circles.get());
  VRXOutput::VRXLogMessage("\n AddFaces");
  // Every record is rebuilt even after one fails, so that the failure is known in full.
  bool complete = true;
  for (std::size_t i = 0; i < records.rebuilt.size() && !VRXRuby::failed(); ++i) {
    records.rebuilt[i] = rebuildFace(records.records.get(), static_cast<long>(i), false);
    complete = complete && records.rebuilt[i] == Rebuilt::COMPLETE;
  }
  if (complete && !VRXRuby::failed()) {
    applyMaterials(records);
  }
  VRXOutput::VRXLogMessage("\n\n End Update \n\n");
  if (!complete || VRXRuby::failed()) {
    putBack(records, places);
    setStatus(16, "Error in creating face");
    return 16;
  }
  appendStep(" Update ", ticksSince(start));
  return 0;
}

void VRXModel::applyMaterials(FaceRecords const& records) {
  VRXOutput::VRXLogMessage("\n\n Apply materials \n");
  for (std::size_t i = 0; i < records.rebuilt.size() && !VRXRuby::failed(); ++i) {
    // A record whose face could not be made again has nothing to give its materials to.
    if (records.rebuilt[i] == Rebuilt::NOT_YET) {
      continue;
    }
    VALUE const info = VRXRuby::arrayEntry(VRXRuby::arrayEntry(records.records.get(), static_cast<long>(i)), 0);
    VRXOutput::VRXLogMessage("\n Base");
    VRXUpdate::VRXapplyMaterialsToFace(info, model_.get());
    for (long j = VRXUpdate::FIRST_ADDITIONAL; j < VRXRuby::arrayLength(info) && !VRXRuby::failed(); ++j) {
      VRXOutput::VRXLogMessage("\n Additional");
      VRXUpdate::VRXapplyMaterialsToFace(VRXRuby::arrayEntry(info, j), model_.get());
    }
  }
  VRXOutput::VRXLogMessage("\n\n END  apply materials \n");
}

void VRXModel::putBack(FaceRecords& records, VRXVertexPlaces& places) {
  // The host's own error, if one stopped the write-back, stays the one the caller gets.
  VRXRuby::setPendingAside([&]() {
    VRXOutput::VRXLogMessage("\n\n Put back what the write-back changed \n");
    eraseStrayEntities(records);
    VRXOutput::VRXLogMessage("\n Vertices moved back= ", places.putBack(activeEntities_.get()));
    VALUE const list = records.records.get();
    for (std::size_t i = 0; i < records.rebuilt.size() && !VRXRuby::failed(); ++i) {
      long const n = static_cast<long>(i);
      // Not erased: the host refused the erasure. It is watched again, as it was.
      VALUE const original = VRXRuby::arrayEntry(records.faces.get(), n);
      if (stands(original)) {
        addEntityToObserveErasing(original);
        records.rebuilt[i] = Rebuilt::NOT_YET;
        continue;
      }
      VALUE const record = VRXRuby::arrayEntry(list, n);
      VALUE const info = VRXRuby::arrayEntry(record, 0);
      VALUE const face = VRXRuby::arrayEntry(info, VRXUpdate::FACE);
      if (records.rebuilt[i] == Rebuilt::NOT_YET || NIL_P(face) || !stands(face)) {
        records.rebuilt[i] = rebuildFace(list, n, true);
      } else if (records.rebuilt[i] == Rebuilt::WITHOUT_A_HOLE) {
        // Made again on its old loops, the face takes a face standing in a hole as that hole
        // again, which re-adding the hole to the standing face would not give it.
        removeEntityFromObserveErasing(face);
        VRXRuby::call(activeEntities_.get(), "erase_entities", face);
        records.rebuilt[i] = rebuildFace(list, n, true);
      }
      useNormal(info, VRXRuby::arrayEntry(records.normals.get(), n));
    }
    applyMaterials(records);
  });
}

void VRXModel::eraseStrayEntities(FaceRecords const& records) {
  VALUE const active = activeEntities_.get();
  if (VRXRuby::failed()) return;
  VALUE const kept = VRXRuby::call(records.existing.get(), "dup");
  for (std::size_t i = 0; i < records.rebuilt.size() && !VRXRuby::failed(); ++i) {
    if (records.rebuilt[i] == Rebuilt::NOT_YET) continue;
    VALUE const info = VRXRuby::arrayEntry(VRXRuby::arrayEntry(records.records.get(), static_cast<long>(i)), 0);
    VRXRuby::push(kept, VRXRuby::arrayEntry(info, VRXUpdate::FACE));
  }
  VALUE const made = VRXRuby::call(VRXRuby::call(active, "to_a"), "-", kept);
  // Faces first: an edge erased under a face would take the face with it or merge it.
  for (unsigned int kind : {VRXGeneral::FACE, VRXGeneral::EDGE}) {
    VALUE const stray = VRXRuby::newArray();
    for (long i = 0; i < VRXRuby::arrayLength(made) && !VRXRuby::failed(); ++i) {
      VALUE const entity = VRXRuby::arrayEntry(made, i);
      if (stands(entity) && VRXGeneral::VRXgetEntityType(entity) == kind) VRXRuby::push(stray, entity);
    }
    if (VRXRuby::arrayLength(stray) == 0 || VRXRuby::failed()) continue;
    VRXOutput::VRXLogMessage(kind == VRXGeneral::FACE ? "\n Stray faces erased= " : "\n Stray edges erased= ",
                             VRXRuby::arrayLength(stray));
    VRXRuby::call(active, "erase_entities", stray);
  }
}

void VRXModel::moveCurves(VALUE arcs, VALUE circles) {
  VALUE const active = activeEntities_.get();
  VRXOutput::VRXLogMessage("\n Moving Circles");
  VRXUpdate::VRXtransformCircles(context_, active, circles);
  VRXOutput::VRXLogMessage("\n Moving Arcs");
  VRXOutput::VRXLogMessage("\n Final Moving Arcs");
  for (long i = 0; i < VRXRuby::arrayLength(arcs) && !VRXRuby::failed(); ++i) {
    VALUE const arc = VRXRuby::arrayEntry(arcs, i);
    VRXUpdate::VRXfinalTransformOfArc(context_, active, arc);
    VRXUpdate::VRXchangeRadiusOfArc(context_, active, arc);
  }
  VALUE const curves = radiusChangedCurves_.get();
  VRXOutput::VRXLogMessage("\n Change radiuses");
  VRXOutput::VRXLogMessage("\n Number To Change=", VRXRuby::arrayLength(curves));
  for (long i = 0; i < VRXRuby::arrayLength(curves) && !VRXRuby::failed(); ++i) {
    VALUE const curve = VRXRuby::arrayEntry(curves, i);
    if (VRXGeneral::VRXcheckIfCurveCircle(curve)) {
      VRXUpdate::VRXchangeRadiusOfCircle(active, curve);
    } else {
      VRXUpdate::VRXchangeRadiusOfArc(context_, active, curve);
    }
  }
}

VRXModel::Rebuilt VRXModel::rebuildFace(VALUE records, long i, bool puttingBack) {
  VALUE const record = VRXRuby::arrayEntry(records, i);
  VALUE const info = VRXRuby::arrayEntry(record, 0);
  VALUE const active = activeEntities_.get();
  VRXOutput::VRXLogMessage("\n \n Start creating new face!!!!!! ");
  VALUE const outline = uniqueVertices(VRXRuby::arrayEntry(record, 1), puttingBack);
  if (NIL_P(outline)) {
    return Rebuilt::NOT_YET;
  }
  VALUE face = VRXRuby::call(active, "add_face", outline);
  VRXOutput::VRXLogMessage("\n Simple face Craeted");
  // A face that already stood in this request is not the rebuilt one: force a new one.
  if (NIL_P(face) || faceNumber(face) > 0) {
    VRXOutput::VRXLogMessage(NIL_P(face) ? "\n Simple returns nil" : "\n Not new -> Strong");
    VALUE const strong = VRXUpdate::VRXaddFaceStrong(active, outline, VRXRuby::arrayEntry(info, VRXUpdate::NORMAL));
    VRXOutput::VRXLogMessage("\n Strong face Craeted");
    if (!NIL_P(strong)) {
      face = strong;
    } else if (NIL_P(face)) {
      return Rebuilt::NOT_YET;
    }
  }
  if (VRXRuby::failed()) return Rebuilt::NOT_YET;
  VRXGeneral::setAttribute(face, "N_face", VRXRuby::newInteger(i + 2));
  // Kept at once: should the host raise on a hole, the face is known to stand.
  VRXRuby::store(info, VRXUpdate::FACE, face);
  if (VRXOutput::VRXLogVar) VRXOutput::VRXLogMessage("\n   Created Face ", entityId(face));
  VRXOutput::VRXLogMessage("\n Create holes");
  bool holes = true;
  for (long j = 2; j < VRXRuby::arrayLength(record) && !VRXRuby::failed(); ++j) {
    holes = addHole(face, VRXRuby::arrayEntry(record, j), i, puttingBack) && holes;
  }
  VRXOutput::VRXLogMessage("\n \n            End this face");
  addEntityToObserveErasing(face);
  // The face stands, with whatever holes could be made: it gets its materials back either way.
  return holes && !VRXRuby::failed() ? Rebuilt::COMPLETE : Rebuilt::WITHOUT_A_HOLE;
}

bool VRXModel::addHole(VALUE face, VALUE hole, long i, bool puttingBack) {
  VALUE const unique = uniqueVertices(hole, puttingBack);
  if (NIL_P(unique)) {
    return false;
  }
  VRXOutput::VRXLogMessage("\n add_face");
  VALUE const filling = VRXRuby::call(activeEntities_.get(), "add_face", unique);
  if (NIL_P(filling)) {
    VRXOutput::VRXLogMessage("\n Qnil face");
    return hasHole(face, unique);
  }
  long const number = faceNumber(filling);
  // A face that stood in this request before this one was rebuilt fills the hole; any other
  // face made by re-adding the hole is erased, so that the hole stays open.
  if (entityId(filling) != entityId(face) && (number == 0 || number >= i + 2)) {
    VRXRuby::call(activeEntities_.get(), "erase_entities", filling);
  }
  return hasHole(face, unique);
}
