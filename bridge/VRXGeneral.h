#ifndef VRXGENERAL_H
#define VRXGENERAL_H

#include <ruby.h>

#include <string>

#include "context/QNT3DPublicAPIExt.h"

class VRXSeenMarks;

// Helpers on host objects: classification, curve end vertices, attributes of the bridge's
// dictionary, conversions between host points and solver objects, the pre-pass and the log
// switches. Host objects are passed in and never kept.
class VRXGeneral {
public:
  // Entity kinds.
  static constexpr unsigned int VERTEX = 10;
  static constexpr unsigned int EDGE = 20;
  static constexpr unsigned int FACE = 30;
  static constexpr unsigned int CURVE = 40;
  static constexpr unsigned int ARC = 42;
  static constexpr unsigned int CIRCLE = 43;

  static unsigned int VRXgetEntityType(VALUE entity);
  static char const* VRXgetEntityTypeName(VALUE entity);

  static VALUE VRXgetStartVertexOfCurve(VALUE curve);
  static VALUE VRXgetEndVertexOfCurve(VALUE curve);
  static VALUE VRXgetMidVertexOfCurve(VALUE curve);
  static bool VRXcheckIfCurveCircle(VALUE curve);
  static bool VRXcheckIfEdgeOnCylinder(VALUE edge);
  static bool VRXcheckIfFaceOnCylinder(VALUE face);

  // The pre-pass's marks go through marks, which reads a mark only as this pass set it.
  static int VRXsetFlagsOnEdgesInsideCurve(VALUE curve, VRXSeenMarks& marks);
  static int VRXremoveFlagsOnEdgesInsideCurve(VALUE curve);
  static int VRXinitializeVertexOfCurve(VALUE vertex);
  // Deletes "QNT_id" on every vertex of the curve, which the creation pass calls once per curve
  // before any solver object is made: the entities then write this request's handles on the
  // vertices they model, and a vertex nothing models names no object of this request's context.
  // Only the handles go: the "Seen" mark of a plain edge's vertex there must stay, or the vertex
  // would get its entity or not depending on which of the two came first. 0.
  static int VRXremoveHandlesOnVerticesOfCurve(VALUE curve);

  // The number of elements that `length` of the active entities answers; -1 when that is not
  // an Integer from 0 to the most the entity table can index (a count the model cannot hold).
  static long VRXgetLengthOfActiveEntities(VALUE activeEntities);
  // The pre-pass: the size of the entity table for these active entities.
  static unsigned int VRXgetSizeOfVRXEntitiesArray(VALUE activeEntities);
  static int VRXpreinitializeVerticesOfEdge(VALUE edge, VRXSeenMarks& marks);
  static int VRXpreinitializeVertexOfCurve(VALUE vertex, VRXSeenMarks& marks);

  static char const* VRXgetQNT3DReturnedName(int code);
  // The centre distances that hold an arc's radius: 0, or 3 (QNT3D_INVALID_OBJECT) when one
  // could not be made (the centre or an end without a solver object of this request).
  static int VRXsetAdditionalConstraintOnRadiusForArc(QNT3DContext ctx, VALUE arc, double radius);

  static VALUE VRXgetPoint3dFromQNTPoint(QNT3DContext ctx, QNT3DObject handle);
  static VALUE VRXgetVector3dFromQNTGeoObject(QNT3DContext ctx, QNT3DObject handle);
  static QNT3DObject VRXcreateQNT3DPointFormPoint3d(QNT3DContext ctx, VALUE point);
  static bool VRXcheckTransformationsForEquality(VALUE a, VALUE b);
  static bool IsZeroLength(double value);
  static bool IsPositiveLength(double value);

  static void VRXbegin(VALUE model);
  static void VRXend();

  // Dictionary "VRXAttributes": every read passes an explicit default.
  static VALUE getAttribute(VALUE entity, char const* key, VALUE defaultValue);
  static void setAttribute(VALUE entity, char const* key, VALUE value);
  static void deleteAttributes(VALUE entity);
  // Removes one key of the dictionary and keeps the others.
  static void deleteAttribute(VALUE entity, char const* key);
  // The same in another dictionary (the add-on's links and test identifiers on faces).
  static VALUE getAttribute(VALUE entity, char const* dictionary, char const* key, VALUE defaultValue);
  static void setAttribute(VALUE entity, char const* dictionary, char const* key, VALUE value);
  // The solver handle stored on a host object ("QNT_id", default 0).
  static QNT3DObject getQNT3DId(VALUE entity);
  // The handle of an open arc curve's centre point ("Center_QNT_id", default 0).
  static QNT3DObject getCentreQNT3DId(VALUE arc);
  static void setQNT3DId(VALUE entity, QNT3DObject handle);

  static void readXYZ(VALUE triple, double xyz[3]);

private:
  static bool isKindOf(VALUE entity, char const* className);
  static VALUE newTriple(char const* className, QNT3DContext ctx, QNT3DObject handle, unsigned int first);
};

#endif
