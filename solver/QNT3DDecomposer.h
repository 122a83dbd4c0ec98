#ifndef QNT3DDECOMPOSER_H
#define QNT3DDECOMPOSER_H

#include <cstdint>
#include <vector>

class CVectorImp_int;
class QNT3DGeometryCM;
class QNT3DSolution;

// Base of the geometry decompositions: splits one internal geometry into parts (owned
// sub-geometries) that are solved one by one, and keeps the articulation records of the
// rigid sets that two parts share, so that the parts' solutions can be glued back. Every
// item copied into a part carries its index in the decomposed geometry as global index.
// Results are 0 for success and 1 for failure; a failed decomposition leaves no part.
class QNT3DDecomposer {
public:
  // Two parts that share a rigid set, and its position among each part's rigid sets.
  struct ArtPoint {
    std::int32_t geometryA;
    std::int32_t geometryB;
    std::int32_t rigidSetA;
    std::int32_t rigidSetB;
  };

  QNT3DDecomposer();
  QNT3DDecomposer(QNT3DDecomposer const&) = delete;
  QNT3DDecomposer& operator=(QNT3DDecomposer const&) = delete;
  virtual ~QNT3DDecomposer();

  virtual int decompose() = 0;
  // Glues the parts' solutions, one per part in part order, into the solution of the whole.
  virtual int resolve(QNT3DSolution* subSolutions, QNT3DSolution& solution) = 0;
  // The record after previous (or the first, or with a negative step the last, when previous
  // is null) walking by step that names rigidSet: a part number when byRigidSet is 0, else a
  // global rigid-set index; a negative rigidSet matches every record. Null when none does.
  virtual ArtPoint const* GetArtPoint(int rigidSet, ArtPoint const* previous, int byRigidSet, int step) const;

  ArtPoint const* GetNextArtPointbyRS(int rigidSet, ArtPoint const* previous) const {
    return GetArtPoint(rigidSet, previous, 1, 1);
  }
  // The global index of rigid set r of part g; -1 when there is no such rigid set.
  int GetRSidx(int g, int r) const;

  // The geometry must outlive the decomposer's use of it.
  void setGeometry(QNT3DGeometryCM const* geometry) { geometry_ = geometry; }
  QNT3DGeometryCM const* getGeometry() const { return geometry_; }
  unsigned int getNbOfGeometries() const { return static_cast<unsigned int>(geometries_.size()); }
  // Part 0 first; null when there is none.
  QNT3DGeometryCM* const* getGeometries() const { return geometries_.empty() ? nullptr : geometries_.data(); }
  unsigned int getNbOfArtPoints() const { return static_cast<unsigned int>(artPoints_.size()); }
  void setMUC(int mode) { mucMode_ = mode; }
  int getMUC() const { return mucMode_; }
  // Moved items: object indices, then the number of objects plus a rigid-set index. The list
  // must outlive the decomposer's use of it.
  void setMovingObjects(CVectorImp_int const* items) { movingItems_ = items; }

  // Deletes the parts and the records; answers 1.
  int clear_decomposer();
  // The result without a split: one part, a copy of the whole whose items carry their own
  // positions as global indices, and no record. 0, or 1 when the copy cannot be made.
  int ifNotDecomposed();

protected:
  CVectorImp_int const* movingItems() const { return movingItems_; }
  std::vector<QNT3DGeometryCM*>& geometries() { return geometries_; }
  std::vector<ArtPoint>& artPoints() { return artPoints_; }
  std::vector<ArtPoint> const& artPoints() const { return artPoints_; }
  // Takes the part over (deleted with the decomposer); false for a null part.
  bool addGeometry(QNT3DGeometryCM* part);

private:
  bool matches(ArtPoint const& record, int rigidSet, int byRigidSet) const;

  QNT3DGeometryCM const* geometry_;
  std::vector<QNT3DGeometryCM*> geometries_;
  std::vector<ArtPoint> artPoints_;
  int mucMode_;
  CVectorImp_int const* movingItems_;
};

#endif
