#ifndef VRXARC_H
#define VRXARC_H

#include "bridge/VRXArcCurve.h"

// An open arc curve of two or more edges: solver points at its two end vertices and at its
// centre, with no rigid set (its main handle stays 0). Its radius is held by the distances
// that a radius dimension adds from the centre to the ends.
class VRXArc : public VRXArcCurve {
public:
  VRXArc(unsigned int index, VALUE activeEntities);

  int createQNT3DGeoObject(QNT3DContext ctx) override;
  int createQNT3DCoincidences(QNT3DContext ctx, int mode) override;
  unsigned int checkFlags(QNT3DContext ctx) override;
  unsigned int getCountEntitiesToUpdate() override;

  QNT3DObject startHandle() const { return start_; }
  QNT3DObject endHandle() const { return end_; }
  QNT3DObject centreHandle() const { return centre_; }

protected:
  // The words that name the kind in the log, for the arc of one edge.
  struct LogNames {
    char const* objects;
    char const* vertices;
    char const* coincidences;
  };
  VRXArc(unsigned int index, VALUE activeEntities, LogNames names);

private:
  void createQNT3DCoincidenceFromCenterCurveToFace(QNT3DContext ctx, VALUE curve, QNT3DObject face,
                                                   QNT3DObject& firstFace);

  LogNames names_;
  QNT3DObject start_ = 0;
  QNT3DObject end_ = 0;
  QNT3DObject centre_ = 0;
};

#endif
