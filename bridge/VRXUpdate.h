#ifndef VRXUPDATE_H
#define VRXUPDATE_H

#include <ruby.h>

#include "context/QNT3DPublicAPIExt.h"

// The write-back's operations on the host model: face records kept before a face is erased,
// the forced rebuild of a face whose outline another face already bounds, the materials and
// links given back to a rebuilt face, and vertex moves to their solved points. Host objects are
// passed in and never kept.
class VRXUpdate {
public:
  // Indices of a face's information array.
  static constexpr long MATERIAL = 0;
  static constexpr long BACK_MATERIAL = 1;
  static constexpr long NORMAL = 2;
  static constexpr long FACE = 3;
  static constexpr long LINK = 4;
  static constexpr long TEST_ID = 5;
  static constexpr long FIRST_ADDITIONAL = 6;

  // [information array, outer loop's vertices, each hole's vertices...].
  static VALUE storeFace(QNT3DContext ctx, VALUE face);
  // The unmoved face filling this hole of the face, as an information array, or nil.
  static VALUE VRXGetAdditionalFaceToStoreWithMaterial(QNT3DContext ctx, VALUE face, VALUE holeVertices, VALUE normal);
  static VALUE VRXaddFaceStrong(VALUE activeEntities, VALUE vertices, VALUE normal);
  static int VRXapplyMaterialsToFace(VALUE information, VALUE model);
  static int VRXtranslateVertex(QNT3DContext ctx, VALUE activeEntities, VALUE vertex, QNT3DObject handle);
  static bool VRXcheckIfPointIsOnDestinationPlase(QNT3DContext ctx, VALUE point, QNT3DObject handle);

  // The solved rigid motion of a handle (or of a host entity's "QNT_id") as a host
  // transformation; nil when the handle has none.
  static VALUE VRXgetTransformation(QNT3DContext ctx, QNT3DObject handle);
  static VALUE VRXgetTransformationOfEntity(QNT3DContext ctx, VALUE entity);
  // Moves every collected circle not yet moved by its solved motion, the circles of one motion
  // in one move, in time linear in the circles.
  static int VRXtransformCircles(QNT3DContext ctx, VALUE activeEntities, VALUE circles);
  // Moves an open arc's ends to their solved points, then turns the arc about its chord
  // towards its solved face.
  static int VRXfinalTransformOfArc(QNT3DContext ctx, VALUE activeEntities, VALUE arc);
  // Moves the middle vertex so that the arc through its ends has its "radius" (or, unset, keeps
  // its sweep): 0 done or done before, 15 when the arc cannot take it and nothing moved.
  static int VRXchangeRadiusOfArc(QNT3DContext ctx, VALUE activeEntities, VALUE arc);
  // Scales the circle to its "radius": 0, or 15 when the radius is not a positive length and
  // nothing moved.
  static int VRXchangeRadiusOfCircle(VALUE activeEntities, VALUE circle);

private:
  static VALUE information(VALUE face, VALUE normal);
  // The translation that puts the middle vertex of an arc of n edges, at w from the chord's
  // midpoint, on the arc of radius r and complement phi along dvec; nil when not finite.
  static VALUE middleVertexMove(VALUE dvec, VALUE chord, VALUE w, long n, double r, double phi);
};

#endif
