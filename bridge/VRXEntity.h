#ifndef VRXENTITY_H
#define VRXENTITY_H

#include <ruby.h>

#include <iosfwd>
#include <string>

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
  // Appends the entity's dump text to the file.
  virtual void print(std::string const& fileName, QNT3DContext ctx) = 0;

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
  // The same from another object of the entity (an arc's or circle's point), with the partner
  // logged under the given indent and, when announced, "coincident created".
  static void tie(QNT3DContext ctx, QNT3DObject own, VALUE partner, char const* indent, bool announce);
  // Stores the handle on the host object and logs it.
  void storeHandle(VALUE host, QNT3DObject handle);
  // The solver state of a handle: exactly 16 means moved.
  static bool moved(QNT3DContext ctx, QNT3DObject handle);
  void logCoincidencesStart(char const* what, VALUE host);

  // The dump's common part: kind name, identifiers and the changed flag.
  void printCommon(std::ostream& out);
  // A title followed by "  x= ", "  y= ", "  z= " (a point) or " vx= ", "  vy= ", "  vz = "
  // (a vector) and the three values.
  static void printPoint(std::ostream& out, char const* title, double const xyz[3]);
  static void printVector(std::ostream& out, char const* title, double const xyz[3]);
  // The old place of a line or plane (its point, then its direction or normal under
  // vectorTitle) and the new one from parameters 0 to 5 of its solver object.
  void printPlaces(std::ostream& out, QNT3DContext ctx, double const point[3], double const vector[3],
                   char const* vectorTitle);
  // Parameters first to first + 2 of a solver object; an invalid handle leaves them 0.
  static void readParams(QNT3DContext ctx, QNT3DObject handle, unsigned int first, double xyz[3]);

  VALUE activeEntities_;
  unsigned int index_;

private:
  QNT3DObject qntId_ = 0;
  bool changed_ = false;
};

#endif
