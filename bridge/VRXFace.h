#ifndef VRXFACE_H
#define VRXFACE_H

#include "bridge/VRXEntity.h"

// A face not on a cylinder, as a solver plane through its first vertex.
class VRXFace : public VRXEntity {
public:
  VRXFace(unsigned int index, VALUE activeEntities);

  int createQNT3DGeoObject(QNT3DContext ctx) override;
  int createQNT3DCoincidences(QNT3DContext ctx, int mode) override;
  // Changed when its plane or one of its vertices moved; writes "ToUpdate".
  unsigned int checkFlags(QNT3DContext ctx) override;
  unsigned int getCountEntitiesToUpdate() override;
  void print(std::string const& fileName, QNT3DContext ctx) override;

private:
  // The face's first vertex and its normal.
  static void readPlane(VALUE face, double point[3], double normal[3]);
};

#endif
