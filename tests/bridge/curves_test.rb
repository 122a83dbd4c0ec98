require_relative "bridge_helper"

# Arcs and circles: what their entities hand the solver, and how the write-back moves them and
# gives them the radius of their dimension.
class CurvesTest < Minitest::Test
  include BridgeHelpers

  def up
    Geom::Vector3d.new(0, 0, 1)
  end

  def x_axis
    Geom::Vector3d.new(1, 0, 0)
  end

  def moves(model)
    model.calls.named("transform_entities").map { |c| c.args[1] }
  end

  ArcCase = Struct.new(:segments, :sweep, :radius, :face)
  ARC_CASES = [ArcCase.new(4, 2.0 * Math::PI / 3, 3.0, :chord), ArcCase.new(5, 2.0 * Math::PI / 3, 3.0, nil),
               ArcCase.new(6, 2.0 * Math::PI / 3, 1.8, :chord), ArcCase.new(3, 4.0 * Math::PI / 3, 2.5, nil),
               ArcCase.new(4, Math::PI, 2.5, nil)].freeze

  def test_a_radius_dimension_puts_the_arc_through_its_fixed_ends_on_the_new_radius
    ARC_CASES.each do |c|
      model = HostModels.open_arc(segments: c.segments, sweep: c.sweep, radius: 2.0, face: c.face)
      arc = model.active_entities.curves.first
      s = arc.first_edge.start
      e = arc.last_edge.end
      ends = [s.position, e.position]
      middle = arc.vertices[c.segments / 2].position
      store = model.dimension_store
      store.add(type: 20, entity1: s)
      store.add(type: 20, entity1: e)
      store.add(type: 22, entity1: arc, value: c.radius)
      solved(model)
      label = c.to_a.inspect
      assert_equal ends, [s.position, e.position], label
      assert_in_delta c.radius, arc.radius, 1e-9, label
      arc.vertices.each { |v| assert_in_delta c.radius, v.position.distance(arc.center), 1e-9, label }
      refute_equal middle, arc.vertices[c.segments / 2].position, label
      assert_equal true, arc.get_attribute(DICT, "RadiusChanged", nil), label
    end
  end

  # The sweep's complement is pi: the middle vertex goes along the chord's cross product with
  # the arc's normal, to the side of the old arc.
  def test_a_semicircle_keeps_its_side
    model = HostModels.open_arc(segments: 4, sweep: Math::PI, radius: 2.0, face: nil)
    arc = model.active_entities.curves.first
    [arc.first_edge.start, arc.last_edge.end].each { |v| model.dimension_store.add(type: 20, entity1: v) }
    model.dimension_store.add(type: 22, entity1: arc, value: 2.5)
    solved(model)
    apex = arc.vertices[2].position
    assert_in_delta 0.0, apex.x, 1e-9
    assert_in_delta 1.0, apex.y, 1e-9
  end

  def test_a_radius_dimension_on_an_arc_of_one_edge_holds_its_chord
    model = HostModels.open_arc(segments: 1, sweep: Math::PI / 2, radius: 2.0, face: :sector)
    arc = model.active_entities.curves.first
    s = arc.first_edge.start
    model.dimension_store.add(type: 20, entity1: s)
    model.dimension_store.add(type: 22, entity1: arc, value: 3.0)
    solved(model)
    assert_in_delta 3.0 * Math.sqrt(2.0), arc.first_edge.length, 1e-6
    assert_equal [0.0, 0.0, 0.0], (s.position - pt(2, 0, 0)).to_a.map { |v| v.round(9) }
  end

  # An open arc has no solver object of its own: its centre and end vertices hold it, whatever
  # measures an end: a length or a distance that the other side can follow is held there, one
  # from a fixed vertex that only the arc's end could meet is not solved.
  FixedArcCase = Struct.new(:name, :dimension, :solved)
  FIXED_ARC_CASES = [
    FixedArcCase.new("a line from its end changes", ->(m, end_vertex, far) {
      m.dimension_store.add(type: 21, entity1: m.active_entities.add_line(end_vertex, far), value: 4.0)
    }, true),
    FixedArcCase.new("a distance from its end to a free vertex", ->(m, end_vertex, far) {
      m.active_entities.add_line(far, HostModels.point(-3, 6, 0))
      m.dimension_store.add(type: 53, entity1: end_vertex, entity2: m.active_entities.vertex_at(far), value: 4.0)
    }, true),
    FixedArcCase.new("a distance from its end to a fixed vertex", ->(m, end_vertex, far) {
      m.active_entities.add_line(far, HostModels.point(-3, 6, 0))
      m.dimension_store.add(type: 20, entity1: m.active_entities.vertex_at(far))
      m.dimension_store.add(type: 53, entity1: end_vertex, entity2: m.active_entities.vertex_at(far), value: 4.0)
    }, false)
  ].freeze

  def test_a_fixed_arc_stays_whatever_measures_its_end
    [[4, :chord], [4, nil], [1, :sector], [1, nil]].product(FIXED_ARC_CASES).each do |(segments, face), c|
      model = HostModels.open_arc(segments: segments, sweep: Math::PI / 2, radius: 2.0, face: face)
      arc = model.active_entities.curves.first
      before = arc.vertices.map(&:position)
      model.dimension_store.add(type: 20, entity1: arc)
      c.dimension.call(model, arc.last_edge.end, pt(-3, 4, 0))
      label = "#{[segments, face].inspect}: #{c.name}"
      status = solve(model)[0]
      if c.solved
        assert_equal 0, status, label
        d = model.dimension_store[2]
        measured = d.type == 21 ? d.entity1.length : d.entity1.position.distance(d.entity2.position)
        assert_in_delta 4.0, measured, 1e-9, label
      else
        refute_equal 0, status, label
      end
      assert_equal before, arc.vertices.map(&:position), label
      assert_in_delta 2.0, arc.radius, 1e-12, label
    end
  end

  # An arc's end goes to its solved point however little it moves: a length changed by less than
  # the host's point tolerance holds too.
  def test_an_arc_end_takes_a_move_below_the_host_tolerance
    [[4, 2.0005], [1, 2.0005], [3, 1.9996]].each do |segments, value|
      model = HostModels.open_arc(segments: segments, radius: 2.0, face: :sector)
      arc = model.active_entities.curves.first
      radial = arc.first_edge.start.edges.find { |e| e.curve.nil? }
      model.dimension_store.add(type: 20, entity1: model.active_entities.vertex_at(pt(0, 0, 0)))
      model.dimension_store.add(type: 21, entity1: radial, value: value)
      solved(model)
      assert_in_delta value, radial.length, 1e-9, [segments, value].inspect
    end
  end

  def test_a_circle_scales_about_its_centre
    model = HostModels.circle(segments: 12, radius: 1.0, center: [1.0, 2.0, 0.0])
    circle = model.active_entities.curves.first
    model.dimension_store.add(type: 22, entity1: circle, value: 2.5)
    solved(model)
    assert_in_delta 2.5, circle.radius, 1e-12
    assert_equal pt(1, 2, 0), circle.center
    assert_equal [[circle]], moves(model)
  end

  def test_a_circle_with_a_plain_edge_at_its_start_vertex_scales_about_that_vertex
    [false, true].each do |on_cylinder|
      model = HostModels.circle(segments: 12, radius: 1.0, center: [1.0, 2.0, 0.0], with_face: false)
      circle = model.active_entities.curves.first
      start = circle.first_edge.start
      model.active_entities.add_line(start.position, pt(5, 2, 0)).on_cylinder = on_cylinder
      model.dimension_store.add(type: 22, entity1: circle, value: 2.5)
      solved(model)
      assert_in_delta 2.5, circle.radius, 1e-12
      if on_cylinder
        assert_equal pt(1, 2, 0), circle.center
      else
        assert_equal pt(2, 2, 0), start.position
        assert_equal pt(-0.5, 2, 0), circle.center
      end
    end
  end

  # Refused before the solve, so the request says so instead of reporting success.
  def test_a_radius_that_is_not_positive_is_refused
    [0.0, -0.5, 1.0e-5].each do |value|
      model = HostModels.circle(segments: 12, radius: 1.0)
      circle = model.active_entities.curves.first
      model.dimension_store.add(type: 22, entity1: circle, value: value)
      before = HostModels.snapshot(model)
      assert_equal [4, "QNT3D_OUT_OF_RANGE"], solve(model)[0, 2], value.to_s
      assert_in_delta 1.0, circle.radius, 1e-12, value.to_s
      assert_empty HostModels.moves(before, model), value.to_s
      assert_empty moves(model), value.to_s
    end
  end

  # A square face at z = 1 with two circles drawn in it, pushed to z = 2 by a distance to a
  # fixed face: both circles follow the same motion and move in one call.
  def test_circles_with_equal_motions_move_in_one_call
    model = Sketchup::Model.new("two")
    entities = model.active_entities
    base = entities.add_face(pt(0, 0, 0), pt(1, 0, 0), pt(0, 1, 0))
    square = entities.add_face(pt(-10, -10, 1), pt(10, -10, 1), pt(10, 10, 1), pt(-10, 10, 1))
    circles = [-4, 4].map do |x|
      entities.add_circle(pt(x, 0, 1), up, 1.0, 12, x_axis).tap { |c| entities.add_face(c.vertices) }
    end
    model.dimension_store.add(type: 20, entity1: base)
    model.dimension_store.add(type: 59, entity1: square, entity2: base, value: 2.0)
    model.calls.clear
    solved(model)
    assert_equal [pt(-4, 0, 2), pt(4, 0, 2)], circles.map(&:center)
    assert_equal [circles], moves(model).select { |targets| targets.any? { |t| t.is_a?(Sketchup::ArcCurve) } }
    circles.each { |c| assert_equal true, c.get_attribute(DICT, "Transformed", nil) }
  end

  # Circles about one centre, each turned by its own small angle: each of its three solver
  # vertices is held by a distance to a fixed vertex along its tangent, and its start vertex by
  # one to a fixed vertex above it. Motions that agree to about 1e-5 are still different
  # motions: moved by another circle's, a circle of radius 1000 lands millimetres off.
  def turned_circles(turns)
    model = Sketchup::Model.new("turned")
    entities = model.active_entities
    store = model.dimension_store
    held = []
    turns.each do |radius, angle|
      circle = entities.add_circle(pt(0, 0, 0), up, radius, 24, x_axis)
      [0, 8, 16].each do |k|
        vertex = circle.vertices[k]
        a = 2 * Math::PI * k / 24
        p = pt(vertex.position.x - 10 * Math.sin(a), vertex.position.y + 10 * Math.cos(a), 0)
        entities.add_line(p, pt(p.x, p.y, 10))
        held << [vertex, entities.vertex_at(p), 10 - angle * radius]
      end
      top = pt(radius, 0, 50)
      entities.add_line(top, pt(radius + 1, 0, 50))
      held << [circle.vertices[0], entities.vertex_at(top), 50.0]
    end
    held.each do |vertex, anchor, value|
      store.add(type: 20, entity1: anchor)
      store.add(type: 53, entity1: vertex, entity2: anchor, value: value)
    end
    [model, held]
  end

  def test_circles_with_nearly_equal_motions_each_take_their_own
    [[[1000.0, 3e-6], [800.0, -3e-6]], [[2798.9, -1.67e-6], [3569.9, 8.7e-8]],
     [[352.2, -3.76e-6], [2260.0, -3.45e-7]]].each do |turns|
      model, held = turned_circles(turns)
      solved(model)
      held.each do |vertex, anchor, value|
        assert_in_delta value, vertex.position.distance(anchor.position), 1e-6, turns.inspect
      end
    end
  end

  # Circles moved each by a motion of its own are grouped by motion in one pass: the write-back
  # reads each circle's attributes a few times, not once for every other circle.
  def test_circles_with_motions_of_their_own_are_grouped_in_one_pass
    count = 60
    model = Sketchup::Model.new("many")
    entities = model.active_entities
    reads = 0
    held = Array.new(count) do |i|
      circle = entities.add_circle(pt(10.0 * i, 0, 0), up, 1.0, 6, x_axis)
      circle.define_singleton_method(:get_attribute) do |*args|
        reads += 1
        super(*args)
      end
      anchor = pt(10.0 * i + 1, 3, 0)
      entities.add_line(anchor, pt(anchor.x, anchor.y, 1))
      [circle.vertices[0], entities.vertex_at(anchor), 3.0 + 0.001 * (i + 1)]
    end
    held.each do |vertex, anchor, value|
      model.dimension_store.add(type: 20, entity1: anchor)
      model.dimension_store.add(type: 53, entity1: vertex, entity2: anchor, value: value)
    end
    solved(model)
    assert_operator reads, :<, 20 * count
    assert_equal count, moves(model).count { |targets| targets.any? { |t| t.is_a?(Sketchup::ArcCurve) } }
    held.each { |vertex, anchor, value| assert_in_delta value, vertex.position.distance(anchor.position), 1e-6 }
  end

  def test_the_end_circles_of_a_cylinder_hand_the_radius_over
    rows = [[[[0, 1.5]], [1.5, 1.5]], [[[1, 0.5]], [0.5, 0.5]], [[[0, 1.5], [1, 2.5]], [1.5, 2.5]],
            [[[1, 2.5], [0, 1.5]], [1.5, 2.5]], [[[0, 1.5], [0, 2.5]], [2.5, 2.5]]]
    rows.each do |dimensions, radii|
      model = HostModels.cylinder(segments: 12, radius: 1.0)
      ends = model.active_entities.curves
      dimensions.each { |i, value| model.dimension_store.add(type: 22, entity1: ends[i], value: value) }
      solved(model)
      assert_equal radii, ends.map { |c| c.radius.round(12) }, dimensions.inspect
      assert_equal [pt(0, 0, 0), pt(0, 0, 2)], ends.map(&:center)
    end
  end

  # Two open arcs marked as the ends of one cylinder: the radius of one becomes the other's
  # "radius" with its centre distances, unless it has a radius dimension of its own.
  def test_partner_arcs_hand_the_radius_over
    rows = [[[[0, 3.0]], [3.0, 3.0]], [[[0, 3.0], [1, 2.5]], [3.0, 2.5]]]
    rows.each do |dimensions, radii|
      model = Sketchup::Model.new("half")
      entities = model.active_entities
      arcs = [0.0, 2.0].map do |z|
        entities.add_arc(pt(0, 0, z), x_axis, up, 2.0, 0.0, 2.0 * Math::PI / 3, 4)
      end
      arcs[0].cylinder_partner = arcs[1]
      arcs[1].cylinder_partner = arcs[0]
      arcs.each { |a| [a.first_edge.start, a.last_edge.end].each { |v| model.dimension_store.add(type: 20, entity1: v) } }
      dimensions.each { |i, value| model.dimension_store.add(type: 22, entity1: arcs[i], value: value) }
      solved(model)
      assert_equal radii, arcs.map { |a| a.get_attribute(DICT, "radius", nil) }, dimensions.inspect
      arcs.zip(radii).each do |arc, r|
        arc.vertices.each { |v| assert_in_delta r, v.position.distance(arc.center), 1e-9, dimensions.inspect }
      end
      assert_equal 3.0, arcs[1].get_attribute(DICT, "radius2", nil) if dimensions.length == 1
    end
  end

  # Moving the arc's ends to their solved points and turning it about its chord back into the
  # plane of its face.
  def test_an_arc_follows_its_moved_ends_and_stays_in_its_face
    model = HostModels.open_arc(segments: 4, radius: 2.0, face: :chord)
    entities = model.active_entities
    arc = entities.curves.first
    s = arc.first_edge.start
    e = arc.last_edge.end
    model.dimension_store.add(type: 20, entity1: s)
    model.dimension_store.add(type: 53, entity1: s, entity2: e, value: 3.0)
    solved(model)
    assert_in_delta 3.0, s.position.distance(e.position), 1e-6
    arc.vertices.each { |v| assert_in_delta 0.0, v.position.z, 1e-9 }
    arc.vertices.each { |v| assert_in_delta arc.radius, v.position.distance(arc.center), 1e-9 }
    refute_equal 0, arc.get_attribute(DICT, "Face_QNT_id", 0)
    assert_includes moves(model).flatten, arc
  end

  # An arc in no face has no face handle, and it is not turned: only its vertices move.
  def test_an_arc_in_no_face_is_not_turned
    model = HostModels.open_arc(segments: 4, radius: 2.0, face: nil)
    arc = model.active_entities.curves.first
    s = arc.first_edge.start
    model.dimension_store.add(type: 20, entity1: s)
    model.dimension_store.add(type: 53, entity1: s, entity2: arc.last_edge.end, value: 3.0)
    solved(model)
    assert_nil arc.get_attribute(DICT, "Face_QNT_id", nil)
    refute_empty moves(model)
    refute_includes moves(model).flatten, arc
  end

  # The "Seen" mark of a plain edge's vertex at a chosen circle vertex stays when the circle
  # clears its stale handle there, so that the vertex gets its entity whichever comes first.
  # Handles of edge, its start (the chosen vertex), its end, the rigid set, the circle's vertices:
  # edge first, the circle's point at the vertex (6) is tied to the vertex entity's (2) by the
  # coincidence 7; circle first, the vertex entity right after its edge stores its own point 6
  # there and ties it to the circle's point 3 by the coincidence 7.
  def test_a_plain_edge_at_a_chosen_circle_vertex_gets_its_vertex_entity_in_either_order
    { true => [1, 6, 3, 4, 5, 6, 8], false => [5, 6, 8, 1, 2, 6, 4] }.each do |edge_first, expected|
      model = Sketchup::Model.new("order")
      entities = model.active_entities
      corner = pt(-0.5, Math.sqrt(3.0) / 2.0, 0)
      edge = entities.add_line(corner, pt(-3, 3, 0)) if edge_first
      circle = entities.add_circle(pt(0, 0, 0), up, 1.0, 3, x_axis)
      edge = entities.add_line(corner, pt(-3, 3, 0)) unless edge_first
      assert_same circle.vertices[1], edge.start
      edge.start.set_attribute(DICT, "QNT_id", 99)
      solve(model)
      handles = [qnt_id(edge), qnt_id(edge.start), qnt_id(edge.end), qnt_id(circle)] + circle.vertices.map { |v| qnt_id(v) }
      assert_equal expected, handles, "edge first: #{edge_first}"
    end
  end

  # A line from a fixed point to a chosen vertex of a circle, given length 2: the circle moves
  # with the line's end whichever of the two comes first in the collection.
  def test_a_line_at_a_chosen_circle_vertex_holds_its_length_in_either_order
    [true, false].each do |edge_first|
      model = Sketchup::Model.new("order")
      entities = model.active_entities
      corner = pt(-0.5, Math.sqrt(3.0) / 2.0, 0)
      line = entities.add_line(pt(-3, 3, 0), corner) if edge_first
      circle = entities.add_circle(pt(0, 0, 0), up, 1.0, 3, x_axis)
      line = entities.add_line(pt(-3, 3, 0), corner) unless edge_first
      assert_same circle.vertices[1], line.end
      model.dimension_store.add(type: 20, entity1: line.start)
      model.dimension_store.add(type: 21, entity1: line, value: 2.0)
      solved(model)
      assert_in_delta 2.0, line.length, 1e-6, "edge first: #{edge_first}"
      assert_in_delta 1.0, circle.center.distance(line.end.position), 1e-6, "edge first: #{edge_first}"
    end
  end

  # The same at the middle vertex of an open arc, whose stale handle the arc clears: the vertex
  # entity comes right after its edge in either order.
  def test_a_plain_edge_at_the_middle_vertex_of_an_arc_gets_its_vertex_entity_in_either_order
    [true, false].each do |edge_first|
      model = Sketchup::Model.new("middle")
      entities = model.active_entities
      middle = pt(2.0 * Math.cos(Math::PI / 4), 2.0 * Math.sin(Math::PI / 4), 0)
      edge = entities.add_line(middle, pt(5, 5, 0)) if edge_first
      arc = entities.add_arc(pt(0, 0, 0), x_axis, up, 2.0, 0.0, Math::PI / 2, 2)
      edge = entities.add_line(middle, pt(5, 5, 0)) unless edge_first
      assert_same arc.vertices[1], edge.start
      edge.start.set_attribute(DICT, "QNT_id", 99)
      solve(model)
      assert_equal [qnt_id(edge) + 1, qnt_id(edge) + 2], [qnt_id(edge.start), qnt_id(edge.end)], "edge first: #{edge_first}"
    end
  end
end
