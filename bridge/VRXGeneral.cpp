/*
 * Classifies host entities, stores and reads the bridge's attributes on them, converts points and
 * vectors between host and solver, and counts the entities a request needs. The count is one walk
 * over the active entities that marks edges and vertices as it meets them, so that shared ones are
 * counted once. The creation pass in VRXModel reads the "Seen" marks again and must reach the same
 * objects, so a change to the counting rules here needs the same change there. Solver handles live
 * in the attribute dictionary of the host objects, which is how later steps get from an entity to
 * its solver object.
 */
#include "bridge/VRXGeneral.h"

#include <cmath>
#include <limits>

#include "bridge/VRXOutput.h"
#include "bridge/VRXRuby.h"
#include "bridge/VRXSeenMarks.h"

namespace {

char const* const DICTIONARY = "VRXAttributes";

// The type test comes first because FIX2LONG means nothing for other values; nil, true or a Float
// match no number.
bool isInteger(VALUE value, long n) { return RB_FIXNUM_P(value) && FIX2LONG(value) == n; }

}  // namespace

// The class name is evaluated as Ruby, and a failed evaluation answers false without asking the
// entity.
bool VRXGeneral::isKindOf(VALUE entity, char const* className) {
  VALUE const klass = VRXRuby::evaluate(className);
  return !VRXRuby::failed() && VRXRuby::isTrue(VRXRuby::call(entity, "kind_of?", klass));
}

// ArcCurve derives from Curve, so the general class is tested first and the arc test then splits
// it. Only an ArcCurve is checked for closure: a closed freehand curve stays CURVE. Anything else,
// such as a group, gives 0.
unsigned int VRXGeneral::VRXgetEntityType(VALUE entity) {
  if (isKindOf(entity, "Sketchup::Edge")) return EDGE;
  if (isKindOf(entity, "Sketchup::Face")) return FACE;
  if (isKindOf(entity, "Sketchup::Vertex")) return VERTEX;
  if (!isKindOf(entity, "Sketchup::Curve")) return 0;
  if (!isKindOf(entity, "Sketchup::ArcCurve")) return CURVE;
  return VRXcheckIfCurveCircle(entity) ? CIRCLE : ARC;
}

char const* VRXGeneral::VRXgetEntityTypeName(VALUE entity) {
  switch (VRXgetEntityType(entity)) {
    case EDGE: return "Edge___";
    case FACE: return "_Face__";
    case VERTEX: return "Vertex_";
    case CURVE: return "Curve_";
    case CIRCLE: return "AC_Circ";
    case ARC: return "AC_Arc_";
    default: return "Unknown";
  }
}

VALUE VRXGeneral::VRXgetStartVertexOfCurve(VALUE curve) {
  return VRXRuby::call(VRXRuby::call(curve, "first_edge"), "start");
}

VALUE VRXGeneral::VRXgetEndVertexOfCurve(VALUE curve) {
  return VRXRuby::call(VRXRuby::call(curve, "last_edge"), "end");
}

// Integer division picks the vertex: an open curve of 4 edges has 5 vertices and gives index 2,
// the middle one; with 5 edges it is again index 2, just before the middle.
VALUE VRXGeneral::VRXgetMidVertexOfCurve(VALUE curve) {
  long const n = VRXRuby::toLong(VRXRuby::call(curve, "count_edges"));
  return VRXRuby::arrayEntry(VRXRuby::call(curve, "vertices"), n / 2);
}

// A curve counts as closed when it starts and ends at the same vertex, compared by entityID. Both
// answers must be Integers, so two failed calls do not pass for a circle.
bool VRXGeneral::VRXcheckIfCurveCircle(VALUE curve) {
  VALUE const first = VRXRuby::call(VRXgetStartVertexOfCurve(curve), "entityID");
  VALUE const last = VRXRuby::call(VRXgetEndVertexOfCurve(curve), "entityID");
  return RB_INTEGER_TYPE_P(first) && RB_INTEGER_TYPE_P(last) && VRXRuby::toLong(first) == VRXRuby::toLong(last);
}

bool VRXGeneral::VRXcheckIfEdgeOnCylinder(VALUE edge) { return VRXRuby::isTrue(VRXRuby::call(edge, "onCylinder?")); }

bool VRXGeneral::VRXcheckIfFaceOnCylinder(VALUE face) { return VRXRuby::isTrue(VRXRuby::call(face, "onCylinder?")); }

// Marks all edges of the curve when the first one is met, so that the pre-pass skips the others
// and counts the curve once.
int VRXGeneral::VRXsetFlagsOnEdgesInsideCurve(VALUE curve, VRXSeenMarks& marks) {
  VALUE const edges = VRXRuby::call(curve, "edges");
  for (long i = 0; i < VRXRuby::arrayLength(edges); ++i) {
    marks.mark(VRXRuby::arrayEntry(edges, i), Qtrue);
  }
  return 0;
}

// The counterpart in the creation pass: with the marks gone, the curve's remaining edges are
// passed over and the curve is created once.
int VRXGeneral::VRXremoveFlagsOnEdgesInsideCurve(VALUE curve) {
  VALUE const edges = VRXRuby::call(curve, "edges");
  for (long i = 0; i < VRXRuby::arrayLength(edges); ++i) {
    deleteAttributes(VRXRuby::arrayEntry(edges, i));
  }
  return 0;
}

int VRXGeneral::VRXinitializeVertexOfCurve(VALUE vertex) {
  deleteAttributes(vertex);
  return 0;
}

int VRXGeneral::VRXremoveHandlesOnVerticesOfCurve(VALUE curve) {
  VALUE const vertices = VRXRuby::call(curve, "vertices");
  for (long i = 0; i < VRXRuby::arrayLength(vertices) && !VRXRuby::failed(); ++i) {
    deleteAttribute(VRXRuby::arrayEntry(vertices, i), "QNT_id");
  }
  return 0;
}

// Answers how many ends were new, 0 to 2. For a lone triangle the pre-pass adds 1+2, 1+1 and 1+0,
// which gives 6: three edges and three vertices.
int VRXGeneral::VRXpreinitializeVerticesOfEdge(VALUE edge, VRXSeenMarks& marks) {
  int marked = 0;
  for (char const* end : {"start", "end"}) {
    VALUE const vertex = VRXRuby::call(edge, end);
    if (isInteger(marks.vertex(vertex), 0)) {
      marks.mark(vertex, INT2FIX(1));
      ++marked;
    }
  }
  return marked;
}

// Answers a correction to the count, 0 or -1, because the curve's own entity covers its end
// vertices. With one plain edge touching an arc, edge first gives 3 and then 1-1, arc first gives
// 1 and then 1+1: 3 either way.
int VRXGeneral::VRXpreinitializeVertexOfCurve(VALUE vertex, VRXSeenMarks& marks) {
  VALUE const seen = marks.vertex(vertex);
  if (isInteger(seen, 0)) {
    marks.mark(vertex, INT2FIX(2));
    return 0;
  }
  if (isInteger(seen, 1)) {
    // Counted before as the vertex of a plain edge; the curve entity takes it over.
    marks.mark(vertex, INT2FIX(2));
    return -1;
  }
  return 0;
}

long VRXGeneral::VRXgetLengthOfActiveEntities(VALUE activeEntities) {
  VALUE const length = VRXRuby::call(activeEntities, "length");
  // Where long has 32 bits the upper bound cannot be exceeded, and the sign test does the work.
  if (!RB_FIXNUM_P(length) || FIX2LONG(length) < 0 ||
      static_cast<unsigned long>(FIX2LONG(length)) > std::numeric_limits<unsigned int>::max()) {
    return -1;
  }
  return FIX2LONG(length);
}

unsigned int VRXGeneral::VRXgetSizeOfVRXEntitiesArray(VALUE activeEntities) {
  VRXOutput::VRXLogMessage("\n \n Get length");
  // Signed, since one step can lower it: an arc whose two ends were already counted for plain
  // edges adds 1-1-1 = -1.
  long count = 0;
  VRXSeenMarks marks;
  long const length = VRXgetLengthOfActiveEntities(activeEntities);
  for (long i = 0; i < length && !VRXRuby::failed(); ++i) {
    VALUE const entity = VRXRuby::call(activeEntities, "[]", LONG2FIX(i));
    if (!VRXRuby::isTrue(VRXRuby::call(entity, "valid?"))) {
      continue;
    }
    if (VRXOutput::VRXLogVar) {
      VRXOutput::VRXLogMessage("\n ent N=", i);
      VRXOutput::VRXLogMessage("   ent Type=     " + VRXRuby::toText(VRXRuby::call(entity, "typename")));
      VRXOutput::VRXLogMessage("    EntN= ", VRXRuby::toLong(VRXRuby::call(entity, "entityID")));
    }
    unsigned int const kind = VRXgetEntityType(entity);
    if (kind == EDGE) {
      // Already marked through another edge of its curve.
      if (marks.edge(entity) != Qfalse) {
        continue;
      }
      // Marked even when it is not counted below, so the creation pass still visits it and clears
      // its attributes.
      marks.mark(entity, Qtrue);
      VALUE const curve = VRXRuby::call(entity, "curve");
      if (!NIL_P(curve)) {
        VRXsetFlagsOnEdgesInsideCurve(curve, marks);
        unsigned int const curveKind = VRXgetEntityType(curve);
        // A circle starts and ends at one vertex, so only that one is corrected for. A curve that
        // is neither circle nor arc adds nothing, and its marked edges are not counted as plain
        // edges either.
        if (curveKind == CIRCLE) {
          count += 1 + VRXpreinitializeVertexOfCurve(VRXgetStartVertexOfCurve(curve), marks);
        } else if (curveKind == ARC) {
          count += 1 + VRXpreinitializeVertexOfCurve(VRXgetStartVertexOfCurve(curve), marks);
          count += VRXpreinitializeVertexOfCurve(VRXgetEndVertexOfCurve(curve), marks);
        }
      } else if (!VRXcheckIfEdgeOnCylinder(entity)) {
        count += 1 + VRXpreinitializeVerticesOfEdge(entity, marks);
      }
    } else if (kind == FACE) {
      if (!VRXcheckIfFaceOnCylinder(entity)) {
        // Drops a handle left by an earlier request before the creation pass stores a new one.
        deleteAttributes(entity);
        count += 1;
      } else {
        // Left out of the model, so nothing writes its handle again: one an earlier request
        // left would name an unrelated object of this request's context.
        deleteAttribute(entity, "QNT_id");
      }
    } else if (kind != 0) {
      // The creation pass makes no entity for these kinds, so such a slot stays empty; loops over
      // the table therefore test each slot.
      count += 1;
    }
  }
  VRXOutput::VRXLogMessage("\n \n  length=", count);
  VRXOutput::VRXLogMessage("\n \n ");
  return count > 0 ? static_cast<unsigned int>(count) : 0;
}

// The order of the names must follow the numeric codes: 3 gives QNT3D_INVALID_OBJECT. Codes
// outside 0 to 6, such as the model's own 14 and 16, give "unknown".
char const* VRXGeneral::VRXgetQNT3DReturnedName(int code) {
  static char const* const names[] = {"QNT3D_OK",          "QNT3D_ERROR",      "QNT3D_INTERRUPTED_CALCULATION",
                                      "QNT3D_INVALID_OBJECT", "QNT3D_OUT_OF_RANGE", "QNT3D_NOT_SOLVED",
                                      "QNT3D_INCONSISTENT"};
  return code >= 0 && code <= 6 ? names[code] : "unknown";
}

int VRXGeneral::VRXsetAdditionalConstraintOnRadiusForArc(QNT3DContext ctx, VALUE arc, double radius) {
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXLogMessage("\n\n Aditional constraints for Arc EntN= ", VRXRuby::toLong(VRXRuby::call(arc, "entityID")));
  }
  QNT3DObject const centre = getCentreQNT3DId(arc);
  int result = 0;
  for (VALUE const vertex : {VRXgetStartVertexOfCurve(arc), VRXgetEndVertexOfCurve(arc)}) {
    QNT3DObject const handle = getQNT3DId(vertex);
    // A failure at one end is remembered but does not stop the other end from getting its
    // distance.
    if (QNT3DCreateDistance(ctx, radius, centre, handle) == 0) result = QNT3D_INVALID_OBJECT;
    if (VRXOutput::VRXLogVar) {
      VRXOutput::VRXLogMessage("\n     Additional Distanse for radius ");
      VRXOutput::VRXLogMessage("  qnt_id_center = ", centre);
      VRXOutput::VRXLogMessage("  qnt_id_vertex = ", handle);
    }
  }
  return result;
}

// Reads three consecutive parameters starting at first: 0 to 2 for a position, 3 to 5 for a
// direction.
VALUE VRXGeneral::newTriple(char const* className, QNT3DContext ctx, QNT3DObject handle, unsigned int first) {
  double values[3] = {0.0, 0.0, 0.0};
  for (unsigned int i = 0; i < 3; ++i) {
    // An invalid handle leaves the value 0.
    QNT3DGetObjectParamValue(ctx, handle, first + i, &values[i]);
  }
  VALUE const klass = VRXRuby::evaluate(className);
  return VRXRuby::call(klass, "new", VRXRuby::newFloat(values[0]), VRXRuby::newFloat(values[1]),
                       VRXRuby::newFloat(values[2]));
}

VALUE VRXGeneral::VRXgetPoint3dFromQNTPoint(QNT3DContext ctx, QNT3DObject handle) {
  return newTriple("Geom::Point3d", ctx, handle, 0);
}

VALUE VRXGeneral::VRXgetVector3dFromQNTGeoObject(QNT3DContext ctx, QNT3DObject handle) {
  return newTriple("Geom::Vector3d", ctx, handle, 3);
}

void VRXGeneral::readXYZ(VALUE triple, double xyz[3]) {
  xyz[0] = VRXRuby::toDouble(VRXRuby::call(triple, "x"));
  xyz[1] = VRXRuby::toDouble(VRXRuby::call(triple, "y"));
  xyz[2] = VRXRuby::toDouble(VRXRuby::call(triple, "z"));
}

// Coordinates pass to the solver as the host gives them, without scaling. The answer is 0 when no
// point could be made.
QNT3DObject VRXGeneral::VRXcreateQNT3DPointFormPoint3d(QNT3DContext ctx, VALUE point) {
  double xyz[3];
  readXYZ(point, xyz);
  return QNT3DCreatePoint(ctx, xyz);
}

// Compares entry by entry with an absolute tolerance. One entry off by 0.00002 leaves 15 equal and
// the answer false, and a NaN never counts as equal.
bool VRXGeneral::VRXcheckTransformationsForEquality(VALUE a, VALUE b) {
  VRXOutput::VRXLogMessage("\n                             check transformations for equality");
  VALUE const first = VRXRuby::call(a, "to_a");
  VALUE const second = VRXRuby::call(b, "to_a");
  int equal = 0;
  for (long i = 0; i < 16; ++i) {
    double const x = VRXRuby::toDouble(VRXRuby::arrayEntry(first, i));
    double const y = VRXRuby::toDouble(VRXRuby::arrayEntry(second, i));
    if (std::fabs(x - y) < 1e-5) {
      ++equal;
    }
  }
  // Entries missing from a short or non-Array answer read 0 on both sides, so both must hold 16.
  bool const result = equal == 16 && VRXRuby::arrayLength(first) == 16 && VRXRuby::arrayLength(second) == 16;
  if (result) {
    VRXOutput::VRXLogMessage("     equals!!");
  }
  return result;
}

// Converting to a Length makes the comparison use the host's own length tolerance rather than
// exact Float equality.
bool VRXGeneral::IsZeroLength(double value) {
  VALUE const length = VRXRuby::call(VRXRuby::newFloat(value), "to_l");
  return VRXRuby::isTrue(VRXRuby::call(length, "==", INT2FIX(0)));
}

// Uses the same conversion, so a tiny value the host takes for zero is not positive; a clearly
// negative one fails both tests.
bool VRXGeneral::IsPositiveLength(double value) {
  VALUE const length = VRXRuby::call(VRXRuby::newFloat(value), "to_l");
  return VRXRuby::isTrue(VRXRuby::call(length, ">", INT2FIX(0)));
}

void VRXGeneral::VRXbegin(VALUE model) {
  // Runs before VRXLogVar is tested, so that the test sees the settings of this request.
  VRXOutput::VRXsetInformationVariables();
  if (VRXOutput::VRXLogVar) {
    VRXOutput::VRXsetVRXLogName(model);
    VRXOutput::VRXclearLogFile();
    VRXOutput::VRXLogMessage("VRX begin \n");
  }
}

void VRXGeneral::VRXend() {
  if (VRXOutput::VRXLogVar) {
    // Written while the log name is still set.
    VRXOutput::VRXLogMessage("\n\n VRX end \n\n");
    VRXOutput::VRXremoveVRXLogName();
  }
}

VALUE VRXGeneral::getAttribute(VALUE entity, char const* key, VALUE defaultValue) {
  return getAttribute(entity, DICTIONARY, key, defaultValue);
}

void VRXGeneral::setAttribute(VALUE entity, char const* key, VALUE value) { setAttribute(entity, DICTIONARY, key, value); }

// The host answers defaultValue when the dictionary or the key is absent, so an unmarked entity
// needs no separate test.
VALUE VRXGeneral::getAttribute(VALUE entity, char const* dictionary, char const* key, VALUE defaultValue) {
  return VRXRuby::call(entity, "get_attribute", VRXRuby::newString(dictionary), VRXRuby::newString(key),
                       defaultValue);
}

void VRXGeneral::setAttribute(VALUE entity, char const* dictionary, char const* key, VALUE value) {
  VRXRuby::call(entity, "set_attribute", VRXRuby::newString(dictionary), VRXRuby::newString(key), value);
}

// Without a key the host removes the whole dictionary: marks and handles go together. Call it only
// before new handles are written, or they are lost.
void VRXGeneral::deleteAttributes(VALUE entity) {
  VRXRuby::call(entity, "delete_attribute", VRXRuby::newString(DICTIONARY));
}

void VRXGeneral::deleteAttribute(VALUE entity, char const* key) {
  VRXRuby::call(entity, "delete_attribute", VRXRuby::newString(DICTIONARY), VRXRuby::newString(key));
}

// 0 stands for no solver object, as in the answers of the create calls. A handle has meaning only
// in the context that made it.
QNT3DObject VRXGeneral::getQNT3DId(VALUE entity) {
  return VRXRuby::toUnsigned(getAttribute(entity, "QNT_id", INT2FIX(0)));
}

// Kept on the curve because the centre is no vertex of the host model.
QNT3DObject VRXGeneral::getCentreQNT3DId(VALUE arc) {
  return VRXRuby::toUnsigned(getAttribute(arc, "Center_QNT_id", INT2FIX(0)));
}

void VRXGeneral::setQNT3DId(VALUE entity, QNT3DObject handle) {
  VRXRuby::call(entity, "set_attribute", VRXRuby::newString(DICTIONARY), VRXRuby::newString("QNT_id"),
                VRXRuby::newInteger(static_cast<long>(handle)));
}
