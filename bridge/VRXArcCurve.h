#ifndef VRXARCCURVE_H
#define VRXARCCURVE_H

#include "bridge/VRXEntity.h"

// An arc curve of the host, modelled as one entity instead of one per edge. The entity's index
// is that of one of the curve's edges; every operation works on that edge's curve.
class VRXArcCurve : public VRXEntity {
public:
  VRXArcCurve(unsigned int index, VALUE activeEntities);

  VALUE getEntity() override;
  void print(std::string const& fileName, QNT3DContext ctx) override;

protected:
  // A new point at the vertex, stored as the vertex's "QNT_id". When another entity of this
  // request made a point there first, that earlier point is answered, tied to the new one.
  static QNT3DObject pointAtVertex(QNT3DContext ctx, VALUE vertex);
  // The edges at the vertex that belong to no curve and are not on a cylinder.
  static void tieToPlainEdges(QNT3DContext ctx, QNT3DObject point, VALUE vertex, char const* indent);
  // Sets the changed flag and logs the check.
  void logCheckFlags(bool changed);
  static void logVertex(VALUE vertex, QNT3DObject point, char const* to);
};

#endif
