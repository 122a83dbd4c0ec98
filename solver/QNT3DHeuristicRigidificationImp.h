#ifndef QNT3DHEURISTICRIGIDIFICATIONIMP_H
#define QNT3DHEURISTICRIGIDIFICATIONIMP_H

#include <vector>

#include "solver/QNT3DHeuristicRigidification.h"

class QNT3DGeomIntConstraint;

// Cycles (method 2): constraints outside every biconnected component that holds a violated
// constraint merge their rigid sets. Two-step (method 1): satisfied constraints merge sets
// that carry no violated constraint, then quiet groups join an active neighbour when that is
// the only group they are tied to. Geometries with at most two rigid sets or with a bound
// variable are not reduced.
class QNT3DHeuristicRigidificationImp : public QNT3DHeuristicRigidification {
public:
  // A rigid set's place in the merging: label is the lowest index of its group.
  struct Vertex {
    enum State { QUIET = 1, ACTIVE = 2, INNER = 3 };
    int label = -1;
    int state = QUIET;
  };
  // A constraint between the vertices of its first and second argument's rigid sets (the
  // same for one argument; -1 when an argument has none).
  struct Edge {
    enum State { UNVISITED = 0, ABSORBED = 1, KEPT = 2 };
    int constraint = -1;
    int state = UNVISITED;
    int a = -1;
    int b = -1;
  };

  QNT3DHeuristicRigidificationImp(QNT3DContextOptions const& options, int method);

  void setMethod(int method) override { method_ = method; }
  void setGeometry(QNT3DGeometryCM* geometry) override;
  int run() override;
  QNT3DGeometryCM* getReducedGeometry() override { return reducedGeometry_; }
  int getRigidSetIdx(int rigidSet) const override;
  void getSolutionForInitGeometry(QNT3DSolution& solution) override;

  // Violated constraints that two-step accepts among n constraints.
  static int maxUnsatisfiedLevel(int n);
  // Flips one rigid set's line-line coincidences when the single violated constraint c asks
  // for the opposite direction; 1 when alignments were written.
  int heuristicRigidificationSolution(QNT3DGeomIntConstraint& c);

  // After a run: the reduced index of each constraint (-1 dropped), and of each object plus 1
  // (0 left out).
  std::vector<int> const& constraintMap() const { return constraintMap_; }
  std::vector<int> const& objectMap() const { return objectMap_; }

private:
  // At most this many line-line coincidences of a set to flip get new alignments.
  static constexpr unsigned int FLIP_ROOM = 2;

  bool getCycleConstraints(std::vector<unsigned char>& flags) const;
  int buildCycles();
  int buildTwoStep();
  // Fresh vertices and edge slots.
  void resetGraph();
  // The vertices of constraint i's rigid sets.
  void endpoints(unsigned int i, int& a, int& b) const;
  void addSecondEdge(unsigned int i);
  void addFirstEdge(unsigned int i);
  int root(int v) const;
  int stateOf(int v) const { return v < 0 ? Vertex::INNER : vertices_[static_cast<std::size_t>(root(v))].state; }
  // The smaller label takes the group; answers the merged root.
  int merge(int a, int b);
  bool joinsOnlyGroup(int x, int y) const;
  bool isFlipCandidate(unsigned int rigidSet, QNT3DGeomIntConstraint const& c,
                       std::vector<QNT3DGeomIntConstraint*>& coincidences) const;
  int reduceGeometry();

  int runResult_;
  std::vector<int> objectMap_;
  std::vector<int> constraintMap_;
  std::vector<Edge> firstEdges_;
  std::vector<Edge> secondEdges_;
  std::vector<Vertex> vertices_;
  // Union-find parents; a root is the lowest index of its group.
  mutable std::vector<int> parent_;
  std::vector<int> reducedIndex_;
};

#endif
