#ifndef QNT3DBICONNECTEDSEARCH_H
#define QNT3DBICONNECTEDSEARCH_H

#include <vector>

// The biconnected components of an undirected multigraph by a depth-first search (Hopcroft
// and Tarjan) that keeps its vertices and edges on explicit stacks, so that a long chain of
// rigid sets cannot exhaust the call stack. Roots are taken in vertex order among the vertices
// that have edges; each vertex lists its edges in edge order (a loop twice).
class QNT3DBiconnectedSearch {
public:
  explicit QNT3DBiconnectedSearch(unsigned int nbVertices) : nbVertices_(nbVertices) {}

  // Appends the edge (u, w); both must be below the number of vertices.
  void addEdge(unsigned int u, unsigned int w);
  unsigned int getNbOfEdges() const { return static_cast<unsigned int>(first_.size()); }

  // The component of every edge, numbered from 0 in the order the components close; -1 for
  // an edge that closes none (a loop at a root). Answers the number of components.
  unsigned int run(std::vector<int>& components) const;

private:
  unsigned int other(unsigned int edge, unsigned int vertex) const {
    return first_[edge] == vertex ? second_[edge] : first_[edge];
  }

  unsigned int nbVertices_;
  std::vector<unsigned int> first_;
  std::vector<unsigned int> second_;
};

#endif
