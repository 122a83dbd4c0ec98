#ifndef VRXVERTEX_H
#define VRXVERTEX_H

#include "bridge/VRXEntity.h"

// A vertex of a plain edge, as a solver point. The host vertex is the owning edge's start
// (side -1) or end (side +1), read again at each use.
class VRXVertex : public VRXEntity {
public:
  VRXVertex(unsigned int edgeIndex, VALUE activeEntities, signed char side);

  int createQNT3DGeoObject(QNT3DContext ctx) override;
  int createQNT3DCoincidences(QNT3DContext ctx, int mode) override;
  unsigned int checkFlags(QNT3DContext ctx) override;
  unsigned int getCountEntitiesToUpdate() override;
  VALUE getEntity() override;
  void print(std::string const& fileName, QNT3DContext ctx) override;

private:
  signed char side_;
};

#endif
