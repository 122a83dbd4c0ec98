/*
 * Keeps edges as two parallel endpoint arrays and labels them in one depth-first pass. run()
 * builds a flat incidence array, then walks it with one stack for the current path and one for
 * edges not yet labelled. When a vertex is finished, its low value decides whether the edges
 * stacked since its tree edge form a component.
 */
#include "solver/QNT3DBiconnectedSearch.h"

#include <algorithm>

void QNT3DBiconnectedSearch::addEdge(unsigned int u, unsigned int w) {
  first_.push_back(u);
  second_.push_back(w);
}

unsigned int QNT3DBiconnectedSearch::run(std::vector<int>& components) const {
  unsigned int const nbEdges = getNbOfEdges();
  components.assign(nbEdges, -1);
  // Edge lists of the vertices, one slice each of a single array.
  std::vector<unsigned int> start(nbVertices_ + 1, 0);
  // Counts go one slot up so that the running sum turns them into slice starts: edges (0,1) and
  // (1,2) give 0,1,2,1, then 0,1,3,4.
  for (unsigned int e = 0; e < nbEdges; ++e) {
    ++start[first_[e] + 1];
    ++start[second_[e] + 1];
  }
  for (unsigned int v = 0; v < nbVertices_; ++v) start[v + 1] += start[v];
  std::vector<unsigned int> incident(start[nbVertices_]);
  std::vector<unsigned int> fill(start.begin(), start.end() - 1);
  for (unsigned int e = 0; e < nbEdges; ++e) {
    incident[fill[first_[e]]++] = e;
    incident[fill[second_[e]]++] = e;
  }

  int const none = -1;
  std::vector<int> discovery(nbVertices_, none);
  std::vector<int> low(nbVertices_, 0);
  std::vector<int> parent(nbVertices_, none);
  std::vector<unsigned int> treeEdge(nbVertices_, 0);
  std::vector<unsigned int> cursor(start.begin(), start.end() - 1);
  std::vector<unsigned char> used(nbEdges, 0);
  std::vector<unsigned int> vertices;
  std::vector<unsigned int> edges;
  int counter = 0;
  unsigned int nbComponents = 0;
  for (unsigned int root = 0; root < nbVertices_; ++root) {
    if (start[root] == start[root + 1] || discovery[root] != none) continue;
    // What a finished root leaves on the edge stack closes no component.
    edges.clear();
    discovery[root] = low[root] = counter++;
    vertices.push_back(root);
    while (!vertices.empty()) {
      unsigned int const u = vertices.back();
      if (cursor[u] < start[u + 1]) {
        unsigned int const e = incident[cursor[u]++];
        // Each edge is listed at both ends, so its second sighting must not stack it again.
        if (used[e]) continue;
        used[e] = 1;
        edges.push_back(e);
        unsigned int const w = other(e, u);
        if (discovery[w] == none) {
          parent[w] = static_cast<int>(u);
          treeEdge[w] = e;
          discovery[w] = low[w] = counter++;
          vertices.push_back(w);
        } else if (static_cast<int>(w) != parent[u]) {
          // Skipping a parallel edge to the parent is harmless: it could lower low[u] only to
          // discovery[p], which still passes the closing test below.
          low[u] = std::min(low[u], discovery[w]);
        }
        continue;
      }
      vertices.pop_back();
      if (parent[u] == none) continue;
      unsigned int const p = static_cast<unsigned int>(parent[u]);
      low[p] = std::min(low[p], low[u]);
      // A smaller low means u's subtree reaches above p, so the component is still open. At a root
      // the test never holds, so every child closes one.
      if (low[u] < discovery[p]) continue;
      unsigned int e;
      do {
        e = edges.back();
        edges.pop_back();
        components[e] = static_cast<int>(nbComponents);
      } while (e != treeEdge[u]);
      ++nbComponents;
    }
  }
  return nbComponents;
}
