#ifndef VRXEDGE_H
#define VRXEDGE_H

#include "bridge/VRXEntity.h"

// A plain edge (no curve, not on a cylinder), as a solver line.
class VRXEdge : public VRXEntity {
public:
  VRXEdge(unsigned int index, VALUE activeEntities);

  int createQNT3DGeoObject(QNT3DContext ctx) override;
  int createQNT3DCoincidences(QNT3DContext ctx, int mode) override;
  // Marks the edge changed when its line or a vertex moved, yet answers 0: edges are updated
  // through their vertices.
  unsigned int checkFlags(QNT3DContext ctx) override;
  void print(std::string const& fileName, QNT3DContext ctx) override;

private:
  // The point and direction of the edge's line.
  static void readLine(VALUE edge, double point[3], double direction[3]);
};

#endif
