#include "bridge/VRXUpdate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RubyEval.h"
#include "bridge/VRXRuby.h"

namespace {

// A solver context to hold the solved points and planes that the write-back reads; every test
// leaves no Ruby exception pending.
class VRXUpdateTest : public testing::Test {
protected:
  void SetUp() override { ctx_ = QNT3DCreateContext(1e-4, 1e-6); }
  void TearDown() override {
    QNT3DRemoveContext(ctx_);
    EXPECT_EQ(VRXRuby::takePending(), 0);
    rb_set_errinfo(Qnil);
  }
  QNT3DObject plane(double nx, double ny, double nz) {
    double const point[3] = {0.0, 0.0, 0.0};
    double const normal[3] = {nx, ny, nz};
    return QNT3DCreatePlane(ctx_, point, normal);
  }
  QNT3DContext ctx_ = nullptr;
};

struct ReverseCase {
  double angle;  // between the solved normal and the rebuilt face's normal +z
  bool reversed;
};

const ReverseCase reverseCases[] = {{0.0, false}, {0.5, false}, {0.99, false}, {1.01, true}, {M_PI, true}};

TEST_F(VRXUpdateTest, MaterialsLinksAndReversalOfARebuiltFace) {
  for (ReverseCase const& c : reverseCases) {
    eval("$m = HostModels.triangle_with_materials; $f = $m.entities.faces.first; $m.calls.clear");
    std::string const normal = "Geom::Vector3d.new(" + std::to_string(std::sin(c.angle)) + ", 0, " +
                               std::to_string(std::cos(c.angle)) + ")";
    VALUE const info = eval("[\"Green\", nil, " + normal + ", $f, 1, \"T9\"]");
    EXPECT_EQ(VRXUpdate::VRXapplyMaterialsToFace(info, eval("$m")), 0);
    EXPECT_EQ(eval("[$f.material, $f.back_material, $f.get_attribute('VRXGUIAttributes', 'Varimet', 0), "
                   "$f.get_attribute('VRXTestAttributes', 'entityID', 0)] == ['Green', nil, 1, 'T9']"),
              Qtrue);
    EXPECT_EQ(eval(std::string("$m.calls.names - ['onCylinder?'] == %w[material= back_material= ") +
                   "replaceEntityInConstraints" + (c.reversed ? " reverse!]" : "]")),
              Qtrue)
        << c.angle;
    EXPECT_EQ(eval("$f.normal.z < 0"), c.reversed ? Qtrue : Qfalse) << c.angle;
  }
}

TEST_F(VRXUpdateTest, NoLinkIsNotReplacedAndClearsTheAttribute) {
  eval("$m = HostModels.triangle_with_materials; $f = $m.entities.faces.first; $m.calls.clear");
  VRXUpdate::VRXapplyMaterialsToFace(eval("[nil, nil, Geom::Vector3d.new(0, 0, 1), $f, nil, false]"), eval("$m"));
  EXPECT_EQ(eval("$m.calls.count_of('replaceEntityInConstraints')"), INT2FIX(0));
  EXPECT_EQ(eval("$f.get_attribute('VRXGUIAttributes', 'Varimet', 0).nil? && "
                 "$f.get_attribute('VRXTestAttributes', 'entityID', 0) == false"),
            Qtrue);
}

TEST_F(VRXUpdateTest, AVertexLandsOnItsSolvedPoint) {
  double const target[3] = {2.5, -1.0, 0.125};
  QNT3DObject const point = QNT3DCreatePoint(ctx_, target);
  eval("$m = Sketchup::Model.new; $e = $m.entities.add_line(HostModels.point(0, 0, 0), HostModels.point(3, 0, 0))");
  EXPECT_EQ(VRXUpdate::VRXtranslateVertex(ctx_, eval("$m.entities"), eval("$e.end"), point), 0);
  EXPECT_EQ(eval("$e.end.position.to_a == [2.5, -1.0, 0.125] && $e.start.position.to_a == [0.0, 0.0, 0.0]"), Qtrue);
  EXPECT_TRUE(VRXUpdate::VRXcheckIfPointIsOnDestinationPlase(ctx_, eval("$e.end.position"), point));
  EXPECT_FALSE(VRXUpdate::VRXcheckIfPointIsOnDestinationPlase(ctx_, eval("$e.start.position"), point));
}

// The record of the outer face of a square with a hole: its outline, its hole, and the filling
// face as an additional face only when that face is marked not to update.
TEST_F(VRXUpdateTest, AFaceRecordHoldsItsLoopsAndTheUnmovedFillingFace) {
  for (bool unmoved : {true, false}) {
    eval("$m = HostModels.rectangle_with_hole; $outer, $fill = $m.entities.faces");
    rb_gv_set("$h", UINT2NUM(plane(0.0, 0.0, -1.0)));
    eval("$outer.set_attribute('VRXAttributes', 'QNT_id', $h)");
    if (unmoved) eval("$fill.set_attribute('VRXAttributes', 'ToUpdate', false)");
    rb_gv_set("$r", VRXUpdate::storeFace(ctx_, eval("$outer")));
    EXPECT_EQ(eval("$r.length == 3 && $r[1] == $outer.outer_loop.vertices && $r[2] == $outer.loops[1].vertices"), Qtrue);
    EXPECT_EQ(eval("$r[0][0, 2] == ['Wood', nil] && $r[0][2].to_a == [0.0, 0.0, -1.0] && $r[0][3].nil? && "
                   "$r[0][4].nil? && $r[0][5] == false"),
              Qtrue);
    if (unmoved) {
      EXPECT_EQ(eval("$r[0].length == 7 && $r[0][6][0, 2] == ['Glass', 'Glass'] && $r[0][6][2].to_a == [0.0, 0.0, -1.0] "
                     "&& $r[0][6][3].equal?($fill) && $r[0][6][4].nil? && $r[0][6][5] == false"),
                Qtrue);
    } else {
      EXPECT_EQ(eval("$r[0].length"), INT2FIX(6));
    }
  }
}

TEST_F(VRXUpdateTest, AStrongFaceIsForcedOnTheOutlineOfAnExistingFace) {
  eval("$m = HostModels.triangle_with_materials; $old = $m.entities.faces.first; $v = $old.outer_loop.vertices");
  rb_gv_set("$f", VRXUpdate::VRXaddFaceStrong(eval("$m.entities"), eval("$v"), eval("Geom::Vector3d.new(0, 0, 1)")));
  EXPECT_EQ(eval("$f.is_a?(Sketchup::Face) && $f.valid?"), Qtrue);
  EXPECT_EQ(eval("$f.outer_loop.vertices.map(&:position).sort_by(&:to_a) == $v.map(&:position).sort_by(&:to_a)"), Qtrue);
  // No side for the notch: nothing to force, and no error.
  EXPECT_EQ(VRXUpdate::VRXaddFaceStrong(eval("$m.entities"), eval("$v"), eval("Geom::Vector3d.new(0, 0, 0)")), Qnil);
}

struct ArcRadiusCase {
  char const* arc;      // Ruby: the arc's model and attributes, $a the arc
  int result;
  char const* holds;    // Ruby: true when the arc is as expected afterwards
};

// The middle vertex of an arc of radius 2 about the origin, a quarter turn, four edges: where a
// radius puts it, and the cases that move nothing.
const ArcRadiusCase arcRadiusCases[] = {
    {"$m = HostModels.open_arc(segments: 4, sweep: Math::PI / 2, face: nil); $a = $m.entities.curves.first; "
     "$a.set_attribute('VRXAttributes', 'radius', 3.0)",
     0, "($a.radius - 3.0).abs < 1e-9 && $a.vertices.all? { |v| (v.position.distance($a.center) - 3.0).abs < 1e-9 }"},
    // Unset: the sweep is kept, so the arc stays as it was.
    {"$m = HostModels.open_arc(segments: 4, sweep: Math::PI / 2, face: nil); $a = $m.entities.curves.first",
     0, "($a.radius - 2.0).abs < 1e-9 && $a.center.distance(HostModels.point(0, 0, 0)) < 1e-9"},
    // Asked shorter than half the chord: a semicircle on the chord, on the arc's side.
    {"$m = HostModels.open_arc(segments: 4, sweep: Math::PI / 2, face: nil); $a = $m.entities.curves.first; "
     "$a.set_attribute('VRXAttributes', 'radius', 1.0)",
     0, "($a.radius - Math.sqrt(2)).abs < 1e-9 && $a.vertices[2].position.distance(HostModels.point(1, 1, 0)) > 1.0"},
    {"$m = HostModels.open_arc(segments: 4, sweep: Math::PI / 2, face: nil); $a = $m.entities.curves.first; "
     "$a.set_attribute('VRXAttributes', 'radius', 3.0); $a.set_attribute('VRXAttributes', 'RadiusChanged', true)",
     0, "($a.radius - 2.0).abs < 1e-9"},
    {"$m = HostModels.open_arc(segments: 1, sweep: Math::PI / 2, face: :sector); $a = $m.entities.curves.first; "
     "$a.set_attribute('VRXAttributes', 'radius', 3.0)",
     15, "($a.radius - 2.0).abs < 1e-9"},
};

TEST_F(VRXUpdateTest, AnArcRadiusMovesOnlyTheMiddleVertexOrNothing) {
  for (ArcRadiusCase const& c : arcRadiusCases) {
    eval(c.arc);
    eval("$ends = [$a.first_edge.start.position, $a.last_edge.end.position]");
    EXPECT_EQ(VRXUpdate::VRXchangeRadiusOfArc(ctx_, eval("$m.entities"), eval("$a")), c.result) << c.arc;
    EXPECT_EQ(eval(c.holds), Qtrue) << c.arc;
    EXPECT_EQ(eval("$ends == [$a.first_edge.start.position, $a.last_edge.end.position]"), Qtrue) << c.arc;
    EXPECT_EQ(eval("$a.get_attribute('VRXAttributes', 'RadiusChanged', nil)"), Qtrue) << c.arc;
  }
}

TEST_F(VRXUpdateTest, AHandleWithoutASolvedMotionHasNoTransformation) {
  double const origin[3] = {0.0, 0.0, 0.0};
  EXPECT_EQ(VRXUpdate::VRXgetTransformation(ctx_, 0), Qnil);
  EXPECT_EQ(VRXUpdate::VRXgetTransformation(ctx_, QNT3DCreatePoint(ctx_, origin)), Qnil);
  // A circle without one is not moved, and not marked moved.
  eval("$m = HostModels.circle(segments: 6); $c = $m.entities.curves.first; $m.calls.clear");
  EXPECT_EQ(VRXUpdate::VRXtransformCircles(ctx_, eval("$m.entities"), eval("[$c]")), 0);
  EXPECT_EQ(eval("$m.calls.count_of('transform_entities') == 0 && "
                 "$c.get_attribute('VRXAttributes', 'Transformed', nil).nil?"),
            Qtrue);
}

}  // namespace
