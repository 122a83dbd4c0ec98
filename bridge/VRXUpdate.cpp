/*
 * Carries solved geometry back to the host's faces, vertices, circles and arcs. storeFace records
 * a face's properties and loop vertices; VRXaddFaceStrong can build a face from such vertices, and
 * VRXapplyMaterialsToFace puts recorded properties on a face, so the record's layout binds them.
 * Vertices are translated to solved points, circles are moved in groups that share a motion, and
 * arcs have their ends placed before they are turned about the chord. Radius changes scale a
 * circle or shift an arc's middle vertex. The attributes "Transformed" and "RadiusChanged" on the
 * entities keep a move from being made twice.
 */
#include "bridge/VRXUpdate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "bridge/VRXGeneral.h"
#include "bridge/VRXKeptValue.h"
#include "bridge/VRXOutput.h"
#include "bridge/VRXRuby.h"

namespace {

// The host's length tolerance: points closer count as one, and a notch goes just beyond it.
constexpr double kHostLength = 0.001;

long entityId(VALUE entity) { return VRXRuby::toLong(VRXRuby::call(entity, "entityID")); }

// A missing link reads as nil, which VRXapplyMaterialsToFace takes as nothing to replace in the
// constraints.
VALUE link(VALUE face) { return VRXGeneral::getAttribute(face, "VRXGUIAttributes", "Varimet", Qnil); }

VALUE testId(VALUE face) { return VRXGeneral::getAttribute(face, "VRXTestAttributes", "entityID", Qfalse); }

VALUE addFace(VALUE activeEntities, VALUE vertices) { return VRXRuby::call(activeEntities, "add_face", vertices); }

VALUE withPoint(VALUE vertices, VALUE point) {
  // The vertices are copied so that the caller's Array stays as it was and can be extended with
  // another point. The new point comes last and so lies on the outline between the last vertex and
  // the first.
  VALUE const list = VRXRuby::newArray();
  for (long i = 0; i < VRXRuby::arrayLength(vertices); ++i) {
    VRXRuby::push(list, VRXRuby::arrayEntry(vertices, i));
  }
  VRXRuby::push(list, point);
  return list;
}

// Whether the outline through the vertices is wider on average than the host's length
// tolerance: its area (half the length of Newell's normal) against half its perimeter. A solve
// may lay every vertex of a face on one line, to within its own tolerance; no face can stand
// there, and a notch would only make one that looks like it.
bool enclosesArea(VALUE vertices) {
  long const count = VRXRuby::arrayLength(vertices);
  if (count < 3) return false;
  double newell[3] = {0.0, 0.0, 0.0};
  double perimeter = 0.0;
  double a[3];
  // Starting from the last vertex makes the first pass cover the closing edge.
  VRXGeneral::readXYZ(VRXRuby::call(VRXRuby::arrayEntry(vertices, count - 1), "position"), a);
  for (long i = 0; i < count; ++i) {
    double b[3];
    VRXGeneral::readXYZ(VRXRuby::call(VRXRuby::arrayEntry(vertices, i), "position"), b);
    newell[0] += (a[1] - b[1]) * (a[2] + b[2]);
    newell[1] += (a[2] - b[2]) * (a[0] + b[0]);
    newell[2] += (a[0] - b[0]) * (a[1] + b[1]);
    perimeter += std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
    std::copy(b, b + 3, a);
  }
  double const twiceArea = std::hypot(newell[0], newell[1], newell[2]);
  // Multiplied out, this is area / (perimeter / 2) > tolerance, with no division by a zero
  // perimeter. A strip of 10 by 0.0005 has twice the area 0.01 and perimeter 20.001; 0.01 is below
  // 0.020001, so it counts as flat. A unit square compares 2 with 0.004 and passes.
  return twiceArea > kHostLength * perimeter;
}

using Motion = std::array<double, 12>;

// The solved motion of a circle's set, rotation row by row then translation; false when it has
// none. Circles move together only on the very same motion (their sets moved as one body, or
// alike to the last bit): motions that agree to a few digits may still turn a large circle, or
// one far from the origin, well away from its solved place.
bool solvedMotion(QNT3DContext ctx, VALUE circle, Motion& motion) {
  double rotation[3][3];
  double translation[3];
  if (QNT3DGetTransformations(ctx, VRXGeneral::getQNT3DId(circle), rotation, translation) != QNT3D_OK) return false;
  for (int r = 0; r < 3; ++r) {
    // Rotation fills places 0 to 8 and translation 9 to 11; row 2, column 1 goes to place 7.
    for (int c = 0; c < 3; ++c) motion[3 * r + c] = rotation[r][c];
    motion[9 + r] = translation[r];
  }
  return true;
}

// Any value other than false counts as moved, not just true.
bool isTransformed(VALUE circle) { return VRXGeneral::getAttribute(circle, "Transformed", Qfalse) != Qfalse; }

}  // namespace

VALUE VRXUpdate::information(VALUE face, VALUE normal) {
  // The order of these entries is the layout that VRXapplyMaterialsToFace reads by index, so a
  // change here needs the same change in the index constants. The nil keeps the place of the face,
  // which is filled in once it is known.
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
  // The normal comes from the solved geometry, not from the host's face, so that a face carrying
  // these properties can later be turned to match it.
  VALUE const normal = VRXGeneral::VRXgetVector3dFromQNTGeoObject(ctx, VRXGeneral::getQNT3DId(face));
  VALUE const info = information(face, normal);
  VALUE const record = VRXRuby::newArray();
  VRXRuby::push(record, info);
  // The second place is reserved for the outer loop, so that it ends up there wherever it stands
  // among the loops. Hole loops follow from index 2.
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
      // The extra face goes into info, not into record, where it would be taken for a hole. A face
      // with two holes, one of them filled by such a face, gives a record of 4 entries and an info
      // of 7.
      VRXRuby::push(info, additional);
    }
  }
  return record;
}

VALUE VRXUpdate::VRXGetAdditionalFaceToStoreWithMaterial(QNT3DContext, VALUE face, VALUE holeVertices, VALUE normal) {
  VALUE const faceNormal = VRXRuby::call(face, "normal");
  long const id = entityId(face);
  // A face that fills the hole shares its vertices, so the faces at the first one are enough to
  // search. An empty hole gives nil here, no faces and the answer nil.
  VALUE const faces = VRXRuby::call(VRXRuby::arrayEntry(holeVertices, 0), "faces");
  VALUE candidate = Qnil;
  for (long i = 0; i < VRXRuby::arrayLength(faces) && !VRXRuby::failed(); ++i) {
    VALUE const g = VRXRuby::arrayEntry(faces, i);
    // The face must be parallel, be marked with "ToUpdate" false and differ from the holding face.
    // The default is true, so a face without the attribute is passed over.
    if (!VRXRuby::isTrue(VRXRuby::call(VRXRuby::call(g, "normal"), "parallel?", faceNormal)) ||
        VRXGeneral::getAttribute(g, "ToUpdate", Qtrue) != Qfalse || entityId(g) == id) {
      continue;
    }
    if (VRXOutput::VRXLogVar) VRXOutput::VRXLogMessage("\n          !!! Additional Face entID= ", entityId(g));
    // A later match replaces an earlier one, so the last fitting face is returned. It is recorded
    // with the normal of the holding face.
    candidate = information(g, normal);
    VRXRuby::store(candidate, FACE, g);
  }
  VRXOutput::VRXLogMessage(NIL_P(candidate) ? "\n\n return 1 Qnil" : "\n\n return ARRAY");
  return candidate;
}

// Builds the face in two pieces: the outline with a tiny notch at the middle of its closing chord,
// and a triangle that fills the notch. Erasing the edges at the notch's tip then joins them. The
// vertices must be in outline order, and normal must be the solved one, since it gives the notch
// its direction.
VALUE VRXUpdate::VRXaddFaceStrong(VALUE activeEntities, VALUE vertices, VALUE normal) {
  VRXOutput::VRXLogMessage("\n Creating  face Strong");
  if (!enclosesArea(vertices)) {
    VRXOutput::VRXLogMessage("       Flat outline: Return Qnil");
    return Qnil;
  }
  long const count = VRXRuby::arrayLength(vertices);
  VALUE const first = VRXRuby::arrayEntry(vertices, 0);
  VALUE const last = VRXRuby::arrayEntry(vertices, count - 1);
  VALUE const p1 = VRXRuby::call(first, "position");
  VALUE const p2 = VRXRuby::call(last, "position");
  VALUE const half = VRXRuby::newFloat(0.5);
  VALUE const pointClass = VRXRuby::evaluate("Geom::Point3d");
  VALUE const args[] = {half, p1, half, p2};
  // Equal weights of 0.5 give the midpoint of the closing chord.
  VALUE const m = VRXRuby::callv(pointClass, "linear_combination", 4, args);
  // The cross product lies in the face's plane, at right angles to the chord. With normal (0,0,1)
  // and p1 - p2 = (2,0,0) it is (0,2,0), of which only the direction is used.
  VALUE const w = VRXRuby::call(normal, "*", VRXRuby::call(p1, "-", p2));
  // Ends that met, or a null solved normal, give the notch no side to go to.
  if (VRXRuby::toDouble(VRXRuby::call(w, "length")) == 0.0) {
    VRXOutput::VRXLogMessage("       Return Qnil!!!!!!!!!!!!!!");
    return Qnil;
  }
  // The length is just above kHostLength, so that the host does not merge the tip with the chord.
  VRXRuby::call(w, "length=", VRXRuby::newFloat(0.0011));
  // The notch's tip goes to the side where the chord's midpoint lies outside the notched face.
  VALUE q = VRXRuby::call(m, "+", w);
  VALUE f1 = addFace(activeEntities, withPoint(vertices, q));
  long const where = NIL_P(f1) ? 0 : VRXRuby::toLong(VRXRuby::call(f1, "classify_point", m));
  // A first face that was not created, or an answer other than 8, leads to a second try with the
  // tip on the other side of the chord.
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
  // The triangle uses the same two end vertices and the same tip, so it shares the notch's two
  // edges with f1.
  VALUE const t = addFace(activeEntities, notch);
  if (NIL_P(f1) || NIL_P(t)) {
    return Qnil;
  }
  VALUE const corners = VRXRuby::call(t, "vertices");
  for (long i = VRXRuby::arrayLength(corners) - 1; i >= 0 && !VRXRuby::failed(); --i) {
    VALUE const corner = VRXRuby::arrayEntry(corners, i);
    // The tip was given as a point, so its vertex has to be found by position among the triangle's
    // corners.
    if (VRXRuby::isTrue(VRXRuby::call(VRXRuby::call(corner, "position"), "==", q))) {
      // Erasing the tip's edges merges the notch into the face.
      VRXRuby::call(activeEntities, "erase_entities", VRXRuby::call(corner, "edges"));
      // The erasure may have deleted the triangle, so its corners are not used any further.
      break;
    }
  }
  // Either piece may be the one that survives the merge, so both are asked before giving up.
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
    // Constraints are told to use this face in place of the linked entity, which is needed only
    // where a link was recorded.
    VRXRuby::call(model, "replaceEntityInConstraints", face, dimensionLink);
  }
  VRXGeneral::setAttribute(face, "VRXTestAttributes", "entityID", VRXRuby::arrayEntry(info, TEST_ID));
  double const angle = VRXRuby::toDouble(
      VRXRuby::call(VRXRuby::arrayEntry(info, NORMAL), "angle_between", VRXRuby::call(face, "normal")));
  // Only a turn of a whole radian or more counts as a flipped normal.
  double const whole = std::fabs(std::trunc(angle));
  // whole is a whole number, so the limit only separates 0 from 1 and more. An angle of 0.4
  // truncates to 0 and leaves the face alone; 3.14 truncates to 3 and reverses it.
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
  // The translation is destination minus current position: from (1,0,0) to (1,2,0) it is (0,2,0).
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
  // The host's "==" on points allows for its tolerance, unlike atSolvedPoint, which compares
  // coordinates exactly.
  return VRXRuby::isTrue(VRXRuby::call(point, "==", VRXGeneral::VRXgetPoint3dFromQNTPoint(ctx, handle)));
}

VALUE VRXUpdate::VRXgetTransformation(QNT3DContext ctx, QNT3DObject handle) {
  double rotation[3][3];
  double translation[3];
  if (QNT3DGetTransformations(ctx, handle, rotation, translation) != QNT3D_OK) {
    return Qnil;
  }
  VALUE const values = VRXRuby::newArray();
  // The host takes 16 values column by column, each column closed by 0 and the translation by 1.
  // No rotation and a translation of (5,6,7) give 1,0,0,0, 0,1,0,0, 0,0,1,0, 5,6,7,1.
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 3; ++r) {
      VRXRuby::push(values, VRXRuby::newFloat(c < 3 ? rotation[r][c] : translation[r]));
    }
    VRXRuby::push(values, INT2FIX(c < 3 ? 0 : 1));
  }
  return VRXRuby::call(VRXRuby::evaluate("Geom::Transformation"), "new", values);
}

VALUE VRXUpdate::VRXgetTransformationOfEntity(QNT3DContext ctx, VALUE entity) {
  return VRXgetTransformation(ctx, VRXGeneral::getQNT3DId(entity));
}

int VRXUpdate::VRXtransformCircles(QNT3DContext ctx, VALUE activeEntities, VALUE circles) {
  // The circles by motion, in one pass: each motion's circles in list order, the motions in the
  // order of their first circle, as moving each circle with the later ones of its motion does.
  std::map<Motion, long> groupOf;
  // groups and motions run in parallel, and groupOf holds the index into both. Circles A, B and C
  // with motions M1, M2 and M1 give the groups [A, C] and [B], with M1 at index 0 and M2 at 1.
  VRXKeptValue groups(VRXRuby::newArray());
  VRXKeptValue motions(VRXRuby::newArray());
  for (long i = 0; i < VRXRuby::arrayLength(circles) && !VRXRuby::failed(); ++i) {
    VALUE const circle = VRXRuby::arrayEntry(circles, i);
    Motion motion;
    // Without a solved motion there is nothing to move it by.
    if (isTransformed(circle) || !solvedMotion(ctx, circle, motion)) continue;
    auto const found = groupOf.find(motion);
    if (found != groupOf.end()) {
      VRXRuby::push(VRXRuby::arrayEntry(groups.get(), found->second), circle);
    } else {
      // The index is the length before the push below, so it has to be taken first.
      groupOf.emplace(motion, VRXRuby::arrayLength(groups.get()));
      VALUE const group = VRXRuby::newArray();
      VRXRuby::push(group, circle);
      VRXRuby::push(groups.get(), group);
      VRXRuby::push(motions.get(), VRXgetTransformationOfEntity(ctx, circle));
    }
    // Marking while grouping keeps a circle that is listed twice from entering a group twice,
    // which would matter because the moves are made only afterwards.
    VRXGeneral::setAttribute(circle, "Transformed", Qtrue);
  }
  // If a call failed while the groups were built, this loop does not start and no circle is moved.
  for (long g = 0; g < VRXRuby::arrayLength(groups.get()) && !VRXRuby::failed(); ++g) {
    VRXRuby::call(activeEntities, "transform_entities", VRXRuby::arrayEntry(motions.get(), g),
                  VRXRuby::arrayEntry(groups.get(), g));
  }
  return 0;
}

namespace {

std::string pointText(VALUE point) { return VRXRuby::toText(VRXRuby::call(point, "to_s")); }

VALUE position(VALUE vertex) { return VRXRuby::call(vertex, "position"); }

// The host accepts a two-element Array as a line (two points, or a point and a vector) and as a
// plane (a point and a normal); both uses occur below.
VALUE newLine(VALUE a, VALUE b) {
  VALUE const line = VRXRuby::newArray();
  VRXRuby::push(line, a);
  VRXRuby::push(line, b);
  return line;
}

// A nil vector reads as length 0.0, so a failed calculation is stopped by the same tests that
// catch a null vector.
double length(VALUE vector) { return VRXRuby::toDouble(VRXRuby::call(vector, "length")); }

// Whether the vertex is exactly at the solved point: a move within the host's point tolerance
// may be what a dimension asks.
bool atSolvedPoint(QNT3DContext ctx, VALUE vertex, QNT3DObject handle) {
  double at[3];
  double solved[3];
  VRXGeneral::readXYZ(position(vertex), at);
  VRXGeneral::readXYZ(VRXGeneral::VRXgetPoint3dFromQNTPoint(ctx, handle), solved);
  return at[0] == solved[0] && at[1] == solved[1] && at[2] == solved[2];
}

// Moves an end vertex of an arc to its solved point unless it is there already.
void moveEnd(QNT3DContext ctx, VALUE activeEntities, VALUE vertex, char const* title) {
  QNT3DObject const handle = VRXGeneral::getQNT3DId(vertex);
  if (atSolvedPoint(ctx, vertex, handle)) {
    return;
  }
  if (VRXOutput::VRXLogVar) VRXOutput::VRXLogMessage(title, entityId(vertex));
  VRXUpdate::VRXtranslateVertex(ctx, activeEntities, vertex, handle);
}

}  // namespace

// Places the arc in two steps: its ends go to their solved points, then the whole arc turns about
// the chord between them until its middle meets the solved plane. The ends have to move first,
// because the chord is read from their new positions.
int VRXUpdate::VRXfinalTransformOfArc(QNT3DContext ctx, VALUE activeEntities, VALUE arc) {
  VALUE const s = VRXGeneral::VRXgetStartVertexOfCurve(arc);
  VALUE const e = VRXGeneral::VRXgetEndVertexOfCurve(arc);
  if (VRXOutput::VRXLogVar) VRXOutput::VRXLogMessage("\n Final Transform Arc EntN= ", entityId(arc));
  moveEnd(ctx, activeEntities, s, "\n\n         Transform first vertex EntN= ");
  moveEnd(ctx, activeEntities, e, "\n\n         Transform second vertex EntN= ");
  VALUE c = VRXRuby::call(arc, "center");
  QNT3DObject const hc = VRXGeneral::getCentreQNT3DId(arc);
  QNT3DObject const hf = VRXRuby::toUnsigned(VRXGeneral::getAttribute(arc, "Face_QNT_id", INT2FIX(0)));
  VRXOutput::VRXLogMessage("\n face for curve = ", hf);
  // Without a face there is no solved plane to turn into, so moving the ends is all that is done.
  if (hf == 0) {
    return 0;
  }
  VRXOutput::VRXLogMessage("\n\n    Rotate Arc");
  VALUE d = Qnil;
  if (VRXRuby::toLong(VRXRuby::call(arc, "count_edges")) > 1) {
    // c is the point to be turned and d where it should go. With several edges that is the middle
    // vertex and its projection on the solved face's plane; with a single edge it is the arc's
    // centre and the solved centre.
    c = position(VRXGeneral::VRXgetMidVertexOfCurve(arc));
    VALUE const plane = newLine(VRXGeneral::VRXgetPoint3dFromQNTPoint(ctx, hf),
                                VRXGeneral::VRXgetVector3dFromQNTGeoObject(ctx, hf));
    d = VRXRuby::call(c, "project_to_plane", plane);
  } else {
    d = VRXGeneral::VRXgetPoint3dFromQNTPoint(ctx, hc);
  }
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage("\n  current_position    \n" + pointText(c));
    VRXOutput::VRXLogMessage("\n  destination_position    \n" + pointText(d));
  }
  VALUE const p1 = position(s);
  VALUE const p2 = position(e);
  VALUE const axis = VRXRuby::call(p1, "vector_to", p2);
  // Ends that met leave no chord to turn about.
  if (length(axis) == 0.0) {
    return 0;
  }
  VALUE const line = newLine(p1, p2);
  // A point on the chord has no direction away from it, so no angle could be measured.
  if (VRXRuby::isTrue(VRXRuby::call(d, "on_line?", line)) || VRXRuby::isTrue(VRXRuby::call(c, "on_line?", line))) {
    return 0;
  }
  // u and w run from the current and the wanted point at right angles to the chord, so the angle
  // between them is the turn about it.
  VALUE const u = VRXRuby::call(c, "vector_to", VRXRuby::call(c, "project_to_line", line));
  VALUE const w = VRXRuby::call(d, "vector_to", VRXRuby::call(d, "project_to_line", line));
  double const a = VRXRuby::toDouble(VRXRuby::call(w, "getPlanarAngleForVector", u, axis));
  // The axis passes through both ends, so the turn leaves them at the points they were just moved
  // to. The angle was asked of the wanted direction against the current one, hence the change of
  // sign.
  VALUE const turn =
      VRXRuby::call(VRXRuby::evaluate("Geom::Transformation"), "rotation", p1, axis, VRXRuby::newFloat(a * -1.0));
  VRXRuby::call(activeEntities, "transform_entities", turn, arc);
  VRXOutput::VRXLogMessage("\n    After Update     ");
  VRXOutput::VRXputVertexCoordinates(VRXGeneral::VRXgetMidVertexOfCurve(arc), "");
  return 0;
}

// Works out where the middle vertex belongs, measured from the chord's midpoint, and returns the
// translation that takes it there. phi is the angle of the circle's open part, 2 pi minus the
// arc's sweep, and w is the vertex's present offset. dvec and chord are resized in place, so the
// caller must take their lengths beforehand.
VALUE VRXUpdate::middleVertexMove(VALUE dvec, VALUE chord, VALUE w, long n, double r, double phi) {
  double const pi = std::acos(-1.0);
  double along = 0.0;
  double sideways = 0.0;
  if (n % 2 == 0) {
    // With an even number of edges the middle vertex lies on the arc's axis of symmetry, at r + r
    // cos(phi / 2) from the chord. A semicircle has phi = pi and gives r; a quarter circle has phi
    // = 3 pi / 2 and gives about 0.293 r.
    along = (std::cos(phi / 2.0) + 1.0) * r;
  } else {
    // With an odd number the middle vertex ends the middle edge, so it lies half an edge's angle
    // off the axis. For n = 3 and phi = pi, delta is pi / 6: the vertex is 0.866 r from the chord
    // and 0.5 r to the side.
    double const delta = ((2.0 * pi - phi) / static_cast<double>(n)) / 2.0;
    along = (std::cos(phi / 2.0) + std::cos(delta)) * r;
    sideways = std::sin(delta) * r;
  }
  // A move that is not a finite vector, or a direction that is null, would wreck the arc.
  if (!std::isfinite(along) || !std::isfinite(sideways) || length(dvec) == 0.0) {
    return Qnil;
  }
  VRXRuby::call(dvec, "length=", VRXRuby::newFloat(along));
  VALUE shift = dvec;
  if (n % 2 != 0) {
    VRXRuby::call(chord, "length=", VRXRuby::newFloat(sideways));
    shift = VRXRuby::call(chord, "+", dvec);
  }
  // The present offset is subtracted because the result is a move from where the vertex is, not a
  // position.
  return VRXRuby::call(VRXRuby::evaluate("Geom::Transformation"), "translation", VRXRuby::call(shift, "-", w));
}

// Gives the arc its stored radius by moving only its middle vertex, with the ends left in place.
// Returns 0 when done or already done, and 15 when the arc cannot be reshaped.
int VRXUpdate::VRXchangeRadiusOfArc(QNT3DContext ctx, VALUE activeEntities, VALUE arc) {
  if (VRXOutput::VRXLogVar) VRXOutput::VRXLogMessage("\n Change Radius of the Arc EntN= ", entityId(arc));
  if (VRXRuby::isTrue(VRXGeneral::getAttribute(arc, "RadiusChanged", Qfalse))) {
    VRXOutput::VRXLogMessage("      Changed before  ");
    return 0;
  }
  // The mark is set before the checks, so an arc refused below is not tried again either.
  VRXGeneral::setAttribute(arc, "RadiusChanged", Qtrue);
  // Without a stored radius the default of -2.0 is not positive, which leads below to a radius
  // taken from the chord and the sweep.
  double r = VRXRuby::toDouble(VRXGeneral::getAttribute(arc, "radius", VRXRuby::newFloat(-2.0)));
  VRXOutput::VRXLogMessage("\n Radius ", r);
  long const n = VRXRuby::toLong(VRXRuby::call(arc, "count_edges"));
  // A single edge has no vertex between its ends that could be moved.
  if (n <= 1) {
    return 15;
  }
  VALUE const s = VRXGeneral::VRXgetStartVertexOfCurve(arc);
  VALUE const e = VRXGeneral::VRXgetEndVertexOfCurve(arc);
  VALUE const m = VRXGeneral::VRXgetMidVertexOfCurve(arc);
  // A null move first lets the host bring the arc's definition up to date with its vertices.
  VRXRuby::call(activeEntities, "transform_entities", VRXRuby::call(VRXRuby::evaluate("Geom::Transformation"), "new"), m);
  VALUE const mp = position(m);
  VALUE const c = VRXRuby::call(arc, "center");
  VALUE const ps = position(s);
  VALUE const pe = position(e);
  VALUE const chord = VRXRuby::call(pe, "-", ps);
  // The length is taken now, since middleVertexMove may resize chord.
  double const l = length(chord);
  if (VRXGeneral::IsZeroLength(l)) {
    VRXOutput::VRXLogMessage("\n       Incorrect arc!!");
    return 15;
  }
  VALUE const half = VRXRuby::newFloat(0.5);
  VALUE const args[] = {half, ps, half, pe};
  VALUE const mid = VRXRuby::callv(VRXRuby::evaluate("Geom::Point3d"), "linear_combination", 4, args);
  VALUE const w = VRXRuby::call(mp, "-", mid);
  if (VRXOutput::VRXLogVar) {
    QNT3DObject const hc = VRXGeneral::getCentreQNT3DId(arc);
    VALUE const solvedCentre = VRXGeneral::VRXgetPoint3dFromQNTPoint(ctx, hc);
    VALUE const toMiddle = VRXRuby::call(solvedCentre, "vector_to", mp);
    VALUE const toCentre = VRXRuby::call(ps, "vector_to", solvedCentre);
    VRXOutput::VRXLogMessage("\n     dot product  ", VRXRuby::toDouble(VRXRuby::call(toMiddle, "%", toCentre)));
  }
  double const pi = std::acos(-1.0);
  double const sweep = VRXRuby::toDouble(VRXRuby::call(arc, "end_angle")) - VRXRuby::toDouble(VRXRuby::call(arc, "start_angle"));
  // k is the angle of the circle's open part; below pi, the arc is more than a semicircle.
  double const k = 2.0 * pi - sweep;
  double phi = k;
  if (!VRXGeneral::IsPositiveLength(r)) {
    // This keeps the sweep and fits the radius to the chord: l = 2 and k = pi give r = 1.
    r = l / (2.0 * std::sin(k / 2.0));
  } else {
    // A chord longer than the diameter (a semicircle can reach it within the solver's
    // tolerance) gets the smallest arc through its ends: the semicircle on it.
    r = std::max(r, l / 2.0);
    // The limit of 1.0 keeps a rounding error from turning asin into NaN. With l = 2 and r = 2 the
    // half angle is pi / 6, so an arc shorter than a semicircle gets phi = 5 pi / 3, which leaves
    // a sweep of pi / 3.
    double const halfAngle = std::asin(std::min(1.0, l / (2.0 * r)));
    phi = k < pi ? 2.0 * halfAngle : 2.0 * pi - 2.0 * halfAngle;
  }
  VRXOutput::VRXLogMessage("      ## Radius ", r);
  VRXOutput::VRXLogMessage("\n start_end_length =  ", l);
  // dvec points from the chord towards the arc's middle. In an arc longer than a semicircle the
  // centre lies on that side; in a shorter one it lies on the opposite side.
  VALUE dvec = k < pi ? VRXRuby::call(c, "-", mid) : VRXRuby::call(mid, "-", c);
  // In a semicircle the centre falls on the chord's midpoint and gives no direction, so the one at
  // right angles to chord and normal is used.
  if (std::fabs(k - pi) < 1e-4 || length(dvec) == 0.0) {
    dvec = VRXRuby::call(chord, "*", VRXRuby::call(arc, "normal"));
  }
  VALUE const move = middleVertexMove(dvec, chord, w, n, r, phi);
  if (NIL_P(move)) {
    VRXOutput::VRXLogMessage("\n       Incorrect arc!!");
    return 15;
  }
  VRXRuby::call(activeEntities, "transform_entities", move, m);
  return 0;
}

int VRXUpdate::VRXchangeRadiusOfCircle(VALUE activeEntities, VALUE circle) {
  double const r = VRXRuby::toDouble(VRXGeneral::getAttribute(circle, "radius", VRXRuby::newFloat(-2.0)));
  // An unset radius reads as -2.0 and means no change. The negated comparison sends NaN the same
  // way.
  if (!(r > -1.0)) {
    return 0;
  }
  double const current = VRXRuby::toDouble(VRXRuby::call(circle, "radius"));
  // A radius of zero or less would collapse or mirror the circle.
  if (!VRXGeneral::IsPositiveLength(r) || !(current > 0.0) || !std::isfinite(r / current)) {
    VRXOutput::VRXLogMessage("\n Radius refused ", r);
    return 15;
  }
  VALUE centre = VRXRuby::call(circle, "center");
  VALUE const start = VRXGeneral::VRXgetStartVertexOfCurve(circle);
  VALUE const edges = VRXRuby::call(start, "edges");
  // Two edges at the start vertex belong to the circle itself; only a further one can tie it to
  // other geometry.
  if (VRXRuby::arrayLength(edges) > 2) {
    for (long i = 0; i < VRXRuby::arrayLength(edges) && !VRXRuby::failed(); ++i) {
      VALUE const edge = VRXRuby::arrayEntry(edges, i);
      // A plain edge attached at the start vertex holds the circle there.
      if (NIL_P(VRXRuby::call(edge, "curve")) && !VRXGeneral::VRXcheckIfEdgeOnCylinder(edge)) {
        // Scaling about the start vertex leaves that vertex where it is, so the attached edge is
        // not dragged along; the circle's centre moves instead. One such edge is enough to decide.
        centre = position(start);
        break;
      }
    }
  }
  // The factor is wanted over current radius: from 2 to 5 it is 2.5.
  VALUE const scaling = VRXRuby::call(VRXRuby::evaluate("Geom::Transformation"), "scaling", centre,
                                      VRXRuby::newFloat(r / current));
  VRXRuby::call(activeEntities, "transform_entities", scaling, circle);
  return 0;
}
