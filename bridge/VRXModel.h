#ifndef VRXMODEL_H
#define VRXMODEL_H

#include <ruby.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/VRXKeptValue.h"
#include "context/QNT3DPublicAPIExt.h"

class VRXEntity;

// One solve request: the bridge entities of the active entities, the solver context they fill
// and the result array. Owns its entities and its context; every Ruby value it holds is kept
// alive for the collector while it lives.
class VRXModel {
public:
  VRXModel(VALUE model, VALUE request);
  ~VRXModel();
  VRXModel(VRXModel const&) = delete;
  VRXModel& operator=(VRXModel const&) = delete;

  int createQNT3DGeometry();
  int createQNT3DCoincidences();
  int createQNT3DConstraints();
  int applyChanges();
  int checkFlags();
  // Moves the model to the solved state: 0, or 16 when a face could not be rebuilt.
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
  void applyDimension(VALUE dimension, VALUE partners);
  void applyRadius(VALUE arc, double value, VALUE partners);
  void applyPlanarAngle(VALUE e1, VALUE e2, VALUE value, VALUE flags);
  void handOverPartnerRadii(VALUE partners);
  // The points of the vertices of an entity (a vertex, the ends of an edge, the vertices of a
  // face or curve) into points.
  void collectPoints(VALUE entity, std::vector<QNT3DObject>& points);
  // The vertices of a fixed edge or face stay with it, unless a distance or radius measures them.
  void fixVerticesOfFixedEntities();
  // Replaces record i by its information array, holding the rebuilt face, and marks it in
  // stands; false when the record's face or one of its holes could not be rebuilt.
  bool rebuildFace(VALUE records, long i, std::vector<bool>& stands);
  bool addHole(VALUE face, VALUE hole, long i);
  // Circles as rigid bodies, arcs onto their solved ends, then the radii set by dimensions.
  void moveCurves(VALUE arcs, VALUE circles);

  VRXKeptValue model_;
  VRXKeptValue activeEntities_;
  QNT3DContext context_;
  int coincidenceMode_ = 0;
  VRXKeptValue resultArray_;
  VRXKeptValue dimensionStore_;
  unsigned int _VRXEntitiesArrayLength = 0;
  std::vector<std::unique_ptr<VRXEntity>> entities_;
  unsigned int filled_ = 0;
  unsigned int changedVertices_ = 0;
  unsigned int changedFaces_ = 0;
  unsigned int changedArcs_ = 0;
  unsigned int changedCircles_ = 0;
  VRXKeptValue radiusChangedCurves_;
  // The points of the vertices of fixed edges and faces, and those that distances and radii
  // measure, gathered while the dimensions are applied.
  std::vector<QNT3DObject> fixedEntityPoints_;
  std::vector<QNT3DObject> measuredPoints_;
};

#endif
