#include "bridge/VRXCircle.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "RubyEval.h"
#include "bridge/VRXRuby.h"

namespace {

struct ChosenCase {
  int segments;
  long first;
  long second;
};

const ChosenCase chosenCases[] = {{24, 8, 16}, {10, 3, 6}, {3, 1, 2}};

// The rigid set's points sit at the start vertex and vertices n / 3 and 2n / 3, each vertex
// naming its point, and the curve naming the rigid set.
TEST(VRXCircle, ThreeChosenVerticesMakeItsRigidSet) {
  for (ChosenCase const& c : chosenCases) {
    QNT3DContext const ctx = QNT3DCreateContext(1e-4, 1e-6);
    eval("$m = HostModels.circle(segments: " + std::to_string(c.segments) + "); $c = $m.entities.curves.first");
    long const edgeIndex = FIX2LONG(eval("$m.entities.to_a.index($c.first_edge)"));
    VRXCircle circle(static_cast<unsigned int>(edgeIndex), eval("$m.entities"));
    EXPECT_EQ(circle.firstChosen(), c.first) << c.segments;
    EXPECT_EQ(circle.secondChosen(), c.second) << c.segments;
    EXPECT_EQ(circle.createQNT3DGeoObject(ctx), 0);
    QNT3DObject const rigidSet = circle.getQNT3DId();
    EXPECT_NE(rigidSet, 0u);
    std::string const handles = "$c.vertices.map { |v| v.get_attribute('VRXAttributes', 'QNT_id', 0) }";
    std::string const expected = "[0, " + std::to_string(c.first) + ", " + std::to_string(c.second) + "]";
    EXPECT_EQ(eval(handles + ".each_index.reject { |i| " + handles + "[i].zero? } == " + expected), Qtrue)
        << c.segments;
    EXPECT_EQ(eval("$c.get_attribute('VRXAttributes', 'QNT_id', 0)"), UINT2NUM(rigidSet));
    EXPECT_EQ(circle.checkFlags(ctx), 0u);
    QNT3DRemoveContext(ctx);
    EXPECT_FALSE(VRXRuby::failed());
  }
}

// Whatever count of edges the host answers, the chosen vertices are n / 3 and 2n / 3 of it, with
// no overflow on the way.
TEST(VRXCircle, ChosenVerticesOfAnyCountOfEdges) {
  long const counts[] = {LONG_MAX, LONG_MAX - 2, 1L << 62, LONG_MIN, LONG_MIN + 1, -7};
  for (long const n : counts) {
    eval("$m = HostModels.circle(segments: 12); $c = $m.entities.curves.first; "
         "$c.define_singleton_method(:count_edges) { " + std::to_string(n) + " }");
    long const edgeIndex = FIX2LONG(eval("$m.entities.to_a.index($c.first_edge)"));
    VRXCircle const circle(static_cast<unsigned int>(edgeIndex), eval("$m.entities"));
    EXPECT_EQ(circle.firstChosen(), n / 3) << n;
    EXPECT_EQ(circle.secondChosen(), static_cast<long>(static_cast<__int128>(n) * 2 / 3)) << n;
    EXPECT_FALSE(VRXRuby::failed()) << n;
  }
}

}  // namespace
