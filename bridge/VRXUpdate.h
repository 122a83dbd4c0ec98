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

private:
  static VALUE information(VALUE face, VALUE normal);
};

#endif
