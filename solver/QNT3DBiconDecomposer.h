#ifndef QNT3DBICONDECOMPOSER_H
#define QNT3DBICONDECOMPOSER_H

#include <vector>

#include "solver/QNT3DDecomposer.h"

class QNT3DBiconnectedSearch;

// Splits a geometry into the biconnected components of its rigid-set graph (rigid sets are
// the vertices, constraints between different rigid sets the edges). Components meet only at
// single rigid sets, so each is solved alone and the solutions are glued by moving each
// component rigidly until its copy of a shared rigid set lands on its neighbour's. Components
// that meet at a rigid set with free parameters (a free radius, a curve parameter) are
// merged, since such a parameter cannot be solved twice.
class QNT3DBiconDecomposer : public QNT3DDecomposer {
public:
  QNT3DBiconDecomposer();

  // One part per component; one part, a copy of the whole, when the geometry is not to be
  // split. 1, with no part, on failure (or with the parts when the records cannot be ordered).
  int decompose() override;
  // Glues the parts' solutions along the records into the solution of the whole. A part that
  // holds a fixed rigid set is never moved. 0 on success.
  int resolve(QNT3DSolution* subSolutions, QNT3DSolution& solution) override;
  // Whether the geometry is to be split at all; 1 without geometry, else 0.
  virtual int totalSTUB(bool& decompose);

  // The component of every constraint in labels (one entry per constraint, -1 for a null
  // one), their number, the number of rigid sets that constraints of two or more components
  // reach, and in moving-under-constraints mode the endpoints of the virtual edges (emptied
  // first) and the component of the moved items. 0 on success.
  int findBiconnectedComponents(int& nbComponents, int& nbArticulations, int* labels, CVectorImp_int* endpoints);

  void setMucGeometryIdx(int index) { mucGeometryIdx_ = index; }
  int getMucGeometryIdx() const { return mucGeometryIdx_; }

  // Orders the records breadth-first from the centre of each connected group of the part
  // graph, each record oriented from the part reached first. 1 when a record is left out or
  // the part graph has a cycle.
  int reorderArtPoints();
  // The centre of each connected group of the part graph (groups ordered by their lowest part),
  // found by peeling leaves; -1 for a group without one. The first part that holds a fixed
  // rigid set or a fixed object is the centre of its group.
  std::vector<int> findCentralVertexes() const;

private:
  struct Labelling;
  struct PartBuilder;

  int rigidSetOfItem(int item) const;
  bool addVirtualEdges(std::vector<int>& edgeLabels, QNT3DBiconnectedSearch& search, CVectorImp_int& endpoints) const;
  void mergeAtFreeParameters(Labelling& labelling, int* labels) const;
  bool buildPart(unsigned int part, PartBuilder& builder);
  std::vector<std::vector<unsigned int> > partNeighbours() const;
  bool holdsFixedItem(unsigned int part) const;
  bool glue(QNT3DDecomposer::ArtPoint record, QNT3DSolution* subSolutions, QNT3DSolution const& solution,
            std::vector<unsigned char>& placed, std::vector<unsigned char> const& fixedParts) const;
  void copyPartResults(QNT3DSolution const* subSolutions, QNT3DSolution& solution) const;

  int mucGeometryIdx_;
};

#endif
