#ifndef VRXENTITY_H
#define VRXENTITY_H

#include <ruby.h>

#include "context/QNT3DPublicAPIExt.h"

// One host object of the active entities during one request. It keeps the object's index, not
// the object, and looks it up again at each use. The active entities collection is kept alive
// for the collector by the driver that owns the entity.
class VRXEntity {
public:
  VRXEntity(unsigned int index, VALUE activeEntities);
  virtual ~VRXEntity();

  virtual int createQNT3DGeoObject(QNT3DContext ctx) = 0;
  virtual int createQNT3DCoincidences(QNT3DContext ctx, int mode) = 0;
  // After a solve: sets the changed flag and answers the kind to update, or 0.
  virtual unsigned int checkFlags(QNT3DContext ctx) = 0;
  virtual unsigned int getCountEntitiesToUpdate();
  virtual VALUE getEntity();

  void setQNT3DId(QNT3DObject handle) { qntId_ = handle; }
  QNT3DObject getQNT3DId() const { return qntId_; }
  void setChanged(bool changed) { changed_ = changed; }
  bool getChanged() const { return changed_; }

  // Which pairs a coincidence mode ties.
  static bool tiesVertexToEdges(int mode) { return mode == 51 || mode == 52 || mode == 54; }
  static bool tiesVertexToFaces(int mode) { return mode == 52 || mode == 53 || mode == 54; }
  static bool tiesEdgeToFaces(int mode) { return mode == 51 || mode == 53 || mode == 54; }

protected:
  // Ties the entity's object to each partner's "QNT_id". Faces on a cylinder are never modelled
  // and their dictionaries never cleared, so a handle left there by an earlier request would name
  // an unrelated object of this context: they are left out.
  void tieToFaces(QNT3DContext ctx, VALUE faces);
  void tieTo(QNT3DContext ctx, VALUE partner);
  // Stores the handle on the host object and logs it.
  void storeHandle(VALUE host, QNT3DObject handle);
  // The solver state of a handle: exactly 16 means moved.
  static bool moved(QNT3DContext ctx, QNT3DObject handle);
  void logCoincidencesStart(char const* what, VALUE host);

  VALUE activeEntities_;
  unsigned int index_;

private:
  QNT3DObject qntId_ = 0;
  bool changed_ = false;
};

#endif
