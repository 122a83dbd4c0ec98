#ifndef VRXMODEL_H
#define VRXMODEL_H

#include <ruby.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/VRXKeptValue.h"
#include "context/QNT3DPublicAPIExt.h"

class VRXDimension;
class VRXEntity;
class VRXVertexPlaces;

// One solve request: the bridge entities of the active entities, the solver context they fill
// and the result array. Owns its entities and its context; every Ruby value it holds is kept
// alive for the collector while it lives.
class VRXModel {
public:
  // A request that cannot be taken as it is (a coincidence mode outside 51 to 54, an active
  // entities collection whose length the model cannot hold or which answers nil for one of its
  // elements) is refused here, before anything is marked or moved: see refusal().
  VRXModel(VALUE model, VALUE request);
  ~VRXModel();
  VRXModel(VRXModel const&) = delete;
  VRXModel& operator=(VRXModel const&) = delete;

  // 0, or the status that refused the request (already in the result array).
  int refusal() const { return refusal_; }
  // 0; QNT3D_INVALID_OBJECT when the creation pass met more objects than the pre-pass counted,
  // which refuses the request before any solver object is made.
  int createQNT3DGeometry();
  int createQNT3DCoincidences();
  // 0; 14 when no dimension applies; QNT3D_INVALID_OBJECT or QNT3D_OUT_OF_RANGE when a
  // dimension cannot be held as it is (VRXDimension), which refuses the request.
  int createQNT3DConstraints();
  int applyChanges();
  int checkFlags();
  // Moves the model to the solved state: 0, or 16 when a face could not be rebuilt. When a face
  // cannot be rebuilt, or the host raises on the way, what was changed is put back as far as the
  // host lets it (VRXModel_update.cpp) before the status or the error goes on.
  int update();
  VALUE returnArray(unsigned int totalTicks);

  // The dumps (only called with dumps on), each into the file of its stem; each appends its
  // step pair.
  void dumpFull(std::string const& stem);
  void dump(std::string const& stem);
  void dumpOnlyVertices(std::string const& stem);

  int removeEntityFromObserveErasing(VALUE entity);
  int addEntityToObserveErasing(VALUE entity);

  unsigned int entitiesArrayLength() const { return _VRXEntitiesArrayLength; }
  unsigned int changedVertices() const { return changedVertices_; }
  unsigned int changedFaces() const { return changedFaces_; }
  unsigned int changedArcs() const { return changedArcs_; }
  unsigned int changedCircles() const { return changedCircles_; }

  // A step timing pair: the name and the unsigned 32-bit tick difference as a Float's text.
  void appendStep(char const* name, unsigned int ticks);
  static unsigned int ticksSince(long start);

private:
  // Every valid element of the active entities with its index, in order, until a Ruby error is
  // pending: an erased element answers nothing else.
  void forEachValidElement(std::function<void(long, VALUE)> const& visit);
  void createEdgeEntities(unsigned int index, VALUE edge);
  void createCurveEntity(unsigned int index, VALUE curve);
  void add(VRXEntity* entity, char const* logName);
  void setStatus(int code, char const* name);
  // Stores the status and its name, logs what was refused and answers the status.
  int refuse(int status, std::string const& what);
  // The index of the first element of the active entities answered as nil, or -1.
  long firstMissingElement();
  // The constraints of the n-th dimension of the request, identifier id in the store: 0, or the
  // status that refuses the request with its reason (a creator that answered 0).
  int applyDimension(VRXDimension const& dimension, long n, VALUE id, VALUE partners, char const*& reason);
  int applyRadius(VALUE arc, double value, long n, VALUE id, VALUE partners, char const*& reason);
  int applyPlanarAngle(VALUE e1, VALUE e2, VALUE value, VALUE flags, char const*& reason);
  int handOverPartnerRadii(VALUE partners);
  // How far the rebuild of one erased face got.
  enum class Rebuilt { NOT_YET, WITHOUT_A_HOLE, COMPLETE };
  // The faces a write-back erased: per face its record (VRXUpdate::storeFace), the face itself
  // and its normal before the solve, and how far its rebuild got; and the entities the model
  // held before the write-back, to tell what it made.
  struct FaceRecords {
    FaceRecords();
    VRXKeptValue records;
    VRXKeptValue faces;
    VRXKeptValue normals;
    VRXKeptValue existing;
    std::vector<Rebuilt> rebuilt;
  };
  // Rebuilds record i's face with its holes on the vertices where they are now and stores the
  // face in the record's information array; puttingBack when the vertices are back at the
  // places the face had.
  Rebuilt rebuildFace(VALUE records, long i, bool puttingBack);
  // Makes one recorded hole of the face again: whether the face has it.
  bool addHole(VALUE face, VALUE hole, long i, bool puttingBack);
  // The materials and links of every face that stands again, and of the faces filling its holes.
  void applyMaterials(FaceRecords const& records);
  // After a failed write-back: what it made astray erased, every vertex back at its place, every
  // erased face that is not standing again rebuilt there, with its holes, materials and links,
  // as far as the host lets.
  void putBack(FaceRecords& records, VRXVertexPlaces& places);
  // Erases the faces, then the edges (with the vertices only they held), that the write-back
  // made and no record stands on: a notch's triangle, a face drawn on a notched loop.
  void eraseStrayEntities(FaceRecords const& records);
  // Whether an entity is one of the active entities, or a vertex or curve of one of their edges.
  bool isInModel(VALUE entity);
  // The points of the vertices of an entity (a vertex, the ends of an edge, the vertices of a
  // face or curve) into points.
  void collectPoints(VALUE entity, std::vector<QNT3DObject>& points);
  // What a dimension of the type measures or turns, for fixVerticesOfFixedEntities.
  void noteMeasuredPoints(long type, VALUE e1, VALUE e2);
  // The vertices of a fixed edge or face stay with it, unless a dimension measures them; the
  // ends of a fixed open arc unless a radius measures them.
  void fixVerticesOfFixedEntities();
  // Circles as rigid bodies, arcs onto their solved ends, then the radii set by dimensions.
  void moveCurves(VALUE arcs, VALUE circles);

  VRXKeptValue model_;
  VRXKeptValue activeEntities_;
  QNT3DContext context_;
  int coincidenceMode_ = 0;
  // The length of the active entities, read and checked once.
  long length_ = 0;
  int refusal_ = 0;
  VRXKeptValue resultArray_;
  VRXKeptValue dimensionStore_;
  unsigned int _VRXEntitiesArrayLength = 0;
  std::vector<std::unique_ptr<VRXEntity>> entities_;
  unsigned int filled_ = 0;
  // Objects the creation pass met with the table full.
  unsigned int uncounted_ = 0;
  unsigned int changedVertices_ = 0;
  unsigned int changedFaces_ = 0;
  unsigned int changedArcs_ = 0;
  unsigned int changedCircles_ = 0;
  VRXKeptValue radiusChangedCurves_;
  VRXKeptValue elements_;  // the valid elements of the active entities, by identity, once needed
  // Gathered while the dimensions are applied: the points of the vertices of fixed edges and
  // faces, of fixed edges alone, of fixed open arcs, those that distances and radii measure,
  // those that radii alone measure, and those of the edges that angles turn.
  std::vector<QNT3DObject> fixedEntityPoints_;
  std::vector<QNT3DObject> fixedEdgePoints_;
  std::vector<QNT3DObject> fixedArcPoints_;
  std::vector<QNT3DObject> measuredPoints_;
  std::vector<QNT3DObject> radiusPoints_;
  std::vector<QNT3DObject> turnedPoints_;
};

#endif
