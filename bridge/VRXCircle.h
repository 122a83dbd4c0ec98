#ifndef VRXCIRCLE_H
#define VRXCIRCLE_H

#include "bridge/VRXArcCurve.h"

// A closed arc curve: a rigid set of points at three of its vertices (the start vertex and
// vertices n / 3 and 2n / 3 of n), so that the solver moves it without changing its radius.
// Its main handle is the rigid set; its radius changes only in the write-back.
class VRXCircle : public VRXArcCurve {
public:
  VRXCircle(unsigned int index, VALUE activeEntities);

  int createQNT3DGeoObject(QNT3DContext ctx) override;
  int createQNT3DCoincidences(QNT3DContext ctx, int mode) override;
  unsigned int checkFlags(QNT3DContext ctx) override;
  unsigned int getCountEntitiesToUpdate() override;

  long firstChosen() const { return i1_; }
  long secondChosen() const { return i2_; }

private:
  // The start vertex, vertex i1 and vertex i2.
  void chosenVertices(VALUE curve, VALUE vertices[3]);

  long i1_ = 0;
  long i2_ = 0;
  QNT3DObject points_[3] = {0, 0, 0};
};

#endif
