/*
 * Numbers the biconnected components of small and of very deep graphs and checks the label of the
 * edges. Edges are added first; run then fills one label per edge, in the order of adding, and
 * returns the number of components. Labels count up as components close, so the deepest one found
 * gets the lowest number.
 */
#include "solver/QNT3DBiconnectedSearch.h"

#include <gtest/gtest.h>

namespace {

using Ints = std::vector<int>;

// Position i of edgeComponents is the label expected for edge i; -1 marks an edge in no component,
// such as a loop at a root.
struct Case {
  char const* name;
  unsigned int vertices;
  std::vector<std::pair<unsigned int, unsigned int> > edges;
  unsigned int components;
  Ints edgeComponents;
};

TEST(BiconnectedSearch, ComponentsOfSmallGraphs) {
  Case const cases[] = {
      {"path: every edge its own component, the deepest closes first", 3, {{0, 1}, {1, 2}}, 2, {1, 0}},
      {"triangle", 3, {{0, 1}, {1, 2}, {2, 0}}, 1, {0, 0, 0}},
      {"two triangles sharing vertex 2", 5, {{0, 1}, {1, 2}, {2, 0}, {2, 3}, {3, 4}, {4, 2}}, 2, {1, 1, 1, 0, 0, 0}},
      {"parallel edges", 2, {{0, 1}, {1, 0}}, 1, {0, 0}},
      {"a loop at a root closes nothing", 2, {{0, 0}, {0, 1}}, 1, {-1, 0}},
      {"a loop below the root joins its vertex's edge", 3, {{0, 1}, {1, 1}, {1, 2}}, 2, {1, 1, 0}},
      {"isolated vertices and two groups", 6, {{1, 2}, {4, 5}}, 2, {0, 1}},
      {"no edge", 3, {}, 0, {}},
  };
  for (Case const& c : cases) {
    QNT3DBiconnectedSearch search(c.vertices);
    for (auto const& e : c.edges) search.addEdge(e.first, e.second);
    std::vector<int> components;
    EXPECT_EQ(search.run(components), c.components) << c.name;
    EXPECT_EQ(components, c.edgeComponents) << c.name;
  }
}

TEST(BiconnectedSearch, DeepGraphsNeedNoCallStack) {
  // A path and a ring of 200000 vertices: a recursive search would go 200000 calls deep.
  unsigned int const n = 200000;
  QNT3DBiconnectedSearch path(n);
  QNT3DBiconnectedSearch ring(n);
  for (unsigned int v = 0; v + 1 < n; ++v) {
    path.addEdge(v, v + 1);
    ring.addEdge(v, v + 1);
  }
  ring.addEdge(n - 1, 0);
  std::vector<int> components;
  EXPECT_EQ(path.run(components), n - 1);
  // Edge 0 touches the root and closes last, so it gets n - 2, the highest of n - 1 labels.
  EXPECT_EQ(components[0], static_cast<int>(n - 2));
  EXPECT_EQ(components[n - 2], 0);
  EXPECT_EQ(ring.run(components), 1u);
  EXPECT_EQ(components[n / 2], 0);
}

}  // namespace
