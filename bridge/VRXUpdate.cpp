#include "bridge/VRXUpdate.h"

#include <cmath>

#include "bridge/VRXGeneral.h"
#include "bridge/VRXOutput.h"
#include "bridge/VRXRuby.h"

namespace {

long entityId(VALUE entity) { return VRXRuby::toLong(VRXRuby::call(entity, "entityID")); }

VALUE link(VALUE face) { return VRXGeneral::getAttribute(face, "VRXGUIAttributes", "Varimet", Qnil); }

VALUE testId(VALUE face) { return VRXGeneral::getAttribute(face, "VRXTestAttributes", "entityID", Qfalse); }

VALUE addFace(VALUE activeEntities, VALUE vertices) { return VRXRuby::call(activeEntities, "add_face", vertices); }

VALUE withPoint(VALUE vertices, VALUE point) {
  VALUE const list = VRXRuby::newArray();
  for (long i = 0; i < VRXRuby::arrayLength(vertices); ++i) {
    VRXRuby::push(list, VRXRuby::arrayEntry(vertices, i));
  }
  VRXRuby::push(list, point);
  return list;
}

}  // namespace

VALUE VRXUpdate::information(VALUE face, VALUE normal) {
  VALUE const info = VRXRuby::newArray();
  VRXRuby::push(info, VRXRuby::call(face, "material"));
  VRXRuby::push(info, VRXRuby::call(face, "back_material"));
  VRXRuby::push(info, normal);
  VRXRuby::push(info, Qnil);
  VRXRuby::push(info, link(face));
  VRXRuby::push(info, testId(face));
  return info;
}

VALUE VRXUpdate::storeFace(QNT3DContext ctx, VALUE face) {
  if (VRXOutput::VRXLogVar) VRXOutput::VRXLogMessage("\n\n Store Face EntN= ", entityId(face));
  VALUE const normal = VRXGeneral::VRXgetVector3dFromQNTGeoObject(ctx, VRXGeneral::getQNT3DId(face));
  VALUE const info = information(face, normal);
  VALUE const record = VRXRuby::newArray();
  VRXRuby::push(record, info);
  VRXRuby::push(record, Qnil);
  VALUE const loops = VRXRuby::call(face, "loops");
  VRXOutput::VRXLogMessage("           Number loops= ", VRXRuby::arrayLength(loops));
  for (long i = 0; i < VRXRuby::arrayLength(loops) && !VRXRuby::failed(); ++i) {
    VALUE const loop = VRXRuby::arrayEntry(loops, i);
    VALUE const vertices = VRXRuby::call(loop, "vertices");
    if (VRXRuby::isTrue(VRXRuby::call(loop, "outer?"))) {
      VRXRuby::store(record, 1, vertices);
      continue;
    }
    VRXRuby::push(record, vertices);
    VALUE const additional = VRXGetAdditionalFaceToStoreWithMaterial(ctx, face, vertices, normal);
    if (!NIL_P(additional)) {
      VRXRuby::push(info, additional);
    }
  }
  return record;
}

VALUE VRXUpdate::VRXGetAdditionalFaceToStoreWithMaterial(QNT3DContext, VALUE face, VALUE holeVertices, VALUE normal) {
  VALUE const faceNormal = VRXRuby::call(face, "normal");
  long const id = entityId(face);
  VALUE const faces = VRXRuby::call(VRXRuby::arrayEntry(holeVertices, 0), "faces");
  VALUE candidate = Qnil;
  for (long i = 0; i < VRXRuby::arrayLength(faces) && !VRXRuby::failed(); ++i) {
    VALUE const g = VRXRuby::arrayEntry(faces, i);
    if (!VRXRuby::isTrue(VRXRuby::call(VRXRuby::call(g, "normal"), "parallel?", faceNormal)) ||
        VRXGeneral::getAttribute(g, "ToUpdate", Qtrue) != Qfalse || entityId(g) == id) {
      continue;
    }
    if (VRXOutput::VRXLogVar) VRXOutput::VRXLogMessage("\n          !!! Additional Face entID= ", entityId(g));
    candidate = information(g, normal);
    VRXRuby::store(candidate, FACE, g);
  }
  VRXOutput::VRXLogMessage(NIL_P(candidate) ? "\n\n return 1 Qnil" : "\n\n return ARRAY");
  return candidate;
}

VALUE VRXUpdate::VRXaddFaceStrong(VALUE activeEntities, VALUE vertices, VALUE normal) {
  VRXOutput::VRXLogMessage("\n Creating  face Strong");
  long const count = VRXRuby::arrayLength(vertices);
  VALUE const first = VRXRuby::arrayEntry(vertices, 0);
  VALUE const last = VRXRuby::arrayEntry(vertices, count - 1);
  VALUE const p1 = VRXRuby::call(first, "position");
  VALUE const p2 = VRXRuby::call(last, "position");
  VALUE const half = VRXRuby::newFloat(0.5);
  VALUE const pointClass = VRXRuby::evaluate("Geom::Point3d");
  VALUE const args[] = {half, p1, half, p2};
  VALUE const m = VRXRuby::callv(pointClass, "linear_combination", 4, args);
  VALUE const w = VRXRuby::call(normal, "*", VRXRuby::call(p1, "-", p2));
  // Ends that met, or a null solved normal, give the notch no side to go to.
  if (VRXRuby::toDouble(VRXRuby::call(w, "length")) == 0.0) {
    VRXOutput::VRXLogMessage("       Return Qnil!!!!!!!!!!!!!!");
    return Qnil;
  }
  VRXRuby::call(w, "length=", VRXRuby::newFloat(0.0011));
  // The notch's tip goes to the side where the chord's midpoint lies outside the notched face.
  VALUE q = VRXRuby::call(m, "+", w);
  VALUE f1 = addFace(activeEntities, withPoint(vertices, q));
  long const where = NIL_P(f1) ? 0 : VRXRuby::toLong(VRXRuby::call(f1, "classify_point", m));
  if (where != 8) {
    VRXOutput::VRXLogMessage("       Create 2");
    q = VRXRuby::call(m, "-", w);
    f1 = addFace(activeEntities, withPoint(vertices, q));
  } else {
    VRXOutput::VRXLogMessage("       first  OK");
  }
  VALUE const notch = VRXRuby::newArray();
  VRXRuby::push(notch, first);
  VRXRuby::push(notch, last);
  VRXRuby::push(notch, q);
  VALUE const t = addFace(activeEntities, notch);
  if (NIL_P(f1) || NIL_P(t)) {
    return Qnil;
  }
  VALUE const corners = VRXRuby::call(t, "vertices");
  for (long i = VRXRuby::arrayLength(corners) - 1; i >= 0 && !VRXRuby::failed(); --i) {
    VALUE const corner = VRXRuby::arrayEntry(corners, i);
    if (VRXRuby::isTrue(VRXRuby::call(VRXRuby::call(corner, "position"), "==", q))) {
      // Erasing the tip's edges merges the notch into the face.
      VRXRuby::call(activeEntities, "erase_entities", VRXRuby::call(corner, "edges"));
      break;
    }
  }
  if (VRXRuby::isTrue(VRXRuby::call(f1, "valid?"))) {
    VRXOutput::VRXLogMessage("       Return face1");
    return f1;
  }
  if (VRXRuby::isTrue(VRXRuby::call(t, "valid?"))) {
    VRXOutput::VRXLogMessage("       Return face");
    return t;
  }
  VRXOutput::VRXLogMessage("       Return Qnil!!!!!!!!!!!!!!");
  return Qnil;
}

int VRXUpdate::VRXapplyMaterialsToFace(VALUE info, VALUE model) {
  VALUE const face = VRXRuby::arrayEntry(info, FACE);
  if (VRXOutput::VRXLogVar) VRXOutput::VRXLogMessage(" Apply materials to Face EntN= ", entityId(face));
  VRXRuby::call(face, "material=", VRXRuby::arrayEntry(info, MATERIAL));
  VRXRuby::call(face, "back_material=", VRXRuby::arrayEntry(info, BACK_MATERIAL));
  VALUE const dimensionLink = VRXRuby::arrayEntry(info, LINK);
  VRXGeneral::setAttribute(face, "VRXGUIAttributes", "Varimet", dimensionLink);
  if (!NIL_P(dimensionLink)) {
    VRXRuby::call(model, "replaceEntityInConstraints", face, dimensionLink);
  }
  VRXGeneral::setAttribute(face, "VRXTestAttributes", "entityID", VRXRuby::arrayEntry(info, TEST_ID));
  double const angle = VRXRuby::toDouble(
      VRXRuby::call(VRXRuby::arrayEntry(info, NORMAL), "angle_between", VRXRuby::call(face, "normal")));
  // Only a turn of a whole radian or more counts as a flipped normal.
  double const whole = std::fabs(std::trunc(angle));
  if (whole >= 1e-4) {
    VRXRuby::call(face, "reverse!");
    VRXOutput::VRXLogMessage("\n Reversed!!!!!!!");
  }
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage("\n Reverse Face ", entityId(face));
    VRXOutput::VRXLogMessage("     angle=  ", static_cast<long>(whole));
  }
  return 0;
}

int VRXUpdate::VRXtranslateVertex(QNT3DContext ctx, VALUE activeEntities, VALUE vertex, QNT3DObject handle) {
  VALUE const p = VRXRuby::call(vertex, "position");
  VALUE const q = VRXGeneral::VRXgetPoint3dFromQNTPoint(ctx, handle);
  VALUE const move =
      VRXRuby::call(VRXRuby::evaluate("Geom::Transformation"), "translation", VRXRuby::call(q, "-", p));
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage(" \n             Current VALUE= ");
    VRXOutput::VRXLogMessage(" \n          Translate vertex entID= ", entityId(vertex));
    VRXOutput::VRXLogMessage("    QNT id= ", handle);
    VRXOutput::VRXLogMessage("   attr QNT id= ", VRXGeneral::getQNT3DId(vertex));
    VRXOutput::VRXLogMessage(" \n             Current position= " + VRXRuby::toText(VRXRuby::call(p, "to_s")));
    VRXOutput::VRXLogMessage(" \n             destination position= " + VRXRuby::toText(VRXRuby::call(q, "to_s")));
    VRXOutput::VRXputTransformation(move);
  }
  VRXRuby::call(activeEntities, "transform_entities", move, vertex);
  VRXOutput::VRXputVertexCoordinates(vertex, "         After");
  return 0;
}

bool VRXUpdate::VRXcheckIfPointIsOnDestinationPlase(QNT3DContext ctx, VALUE point, QNT3DObject handle) {
  return VRXRuby::isTrue(VRXRuby::call(point, "==", VRXGeneral::VRXgetPoint3dFromQNTPoint(ctx, handle)));
}
