require_relative "test_helper"

class TransformEntitiesTest < Minitest::Test
  include HostTestHelpers

  def translation(x, y, z)
    Geom::Transformation.translation(vec(x, y, z))
  end

  def test_a_vertex_moves_alone_and_faces_follow
    model = HostModels.triangle_with_materials
    entities = model.active_entities
    face = entities.faces.first
    corner = entities.vertex_at(pt(0, 3, 0))
    entities.transform_entities(translation(0, 0, 3), corner)
    assert_point pt(0, 3, 3), corner.position
    assert_point pt(4, 0, 0), entities.vertex_at(pt(4, 0, 0)).position
    assert_in_delta Math::PI / 4, face.normal.angle_between(vec(0, 0, 1)), 1e-12
    call = model.calls.named("transform_entities").first
    assert_equal [corner], call.args[1]
  end

  def test_a_group_moves_each_vertex_once
    model = HostModels.box
    entities = model.active_entities
    entities.transform_entities(translation(1, 0, 0), entities.faces + entities.edges)
    assert_equal [1.0, 2.0], entities.vertices.map { |v| v.position.x }.uniq.sort
    assert_equal 1, model.calls.count_of("transform_entities")
  end

  def test_a_whole_circle_carries_its_definition
    model = HostModels.circle(segments: 12, radius: 2.0)
    entities = model.active_entities
    circle = entities.curves.first
    entities.transform_entities(Geom::Transformation.scaling(pt(2, 0, 0), 0.5), circle)
    assert_point pt(1, 0, 0), circle.center
    assert_in_delta 1.0, circle.radius, 1e-12
    turn = Geom::Transformation.rotation(pt(0, 0, 0), vec(1, 0, 0), Math::PI / 2)
    entities.transform_entities(turn, circle.vertices)
    assert_point pt(1, 0, 0), circle.center
    assert_point vec(0, -1, 0), circle.normal
    assert_in_delta 2 * Math::PI, circle.end_angle - circle.start_angle, 1e-12
    circle.vertices.each { |v| assert_in_delta 1.0, v.position.distance(circle.center), 1e-9 }
  end

  def test_an_arc_refits_through_start_middle_and_end_when_its_middle_moves
    model = HostModels.open_arc(segments: 4, radius: 2.0, sweep: Math::PI / 2, face: nil)
    entities = model.active_entities
    arc = entities.curves.first
    s, m, e = [arc.vertices.first, arc.vertices[2], arc.vertices.last]
    entities.transform_entities(Geom::Transformation.new, m)
    assert_point pt(0, 0, 0), arc.center, 1e-9
    assert_in_delta 2.0, arc.radius, 1e-9
    entities.transform_entities(translation(-0.2, -0.2, 0), m)
    c = arc.center
    [s, m, e].each { |v| assert_in_delta arc.radius, v.position.distance(c), 1e-9 }
    assert c.x.negative? && (c.x - c.y).abs < 1e-9, "the centre moves back along the bisector: #{c}"
    assert_point vec(0, 0, 1), arc.normal
    sweep = arc.end_angle - arc.start_angle
    assert_in_delta (s.position - c).angle_between(e.position - c), sweep, 1e-9
    assert sweep < Math::PI / 2
  end

  # The middle vertex put where an arc of radius 3 through the same ends has its middle.
  def test_moving_the_middle_vertex_to_a_new_radius_gives_that_radius
    model = HostModels.open_arc(segments: 4, radius: 2.0, sweep: Math::PI / 2, face: nil)
    entities = model.active_entities
    arc = entities.curves.first
    s = arc.first_edge.start.position
    e = arc.last_edge.end.position
    mid = Geom::Point3d.linear_combination(0.5, s, 0.5, e)
    half_chord = s.distance(mid)
    sag = 3.0 - Math.sqrt(9.0 - half_chord * half_chord)
    outward = mid - pt(0, 0, 0)
    outward.length = sag
    middle = arc.vertices[2]
    shift = Geom::Transformation.translation((mid + outward) - middle.position)
    entities.transform_entities(shift, middle)
    assert_in_delta 3.0, arc.radius, 1e-9
    assert_in_delta 3.0, arc.center.distance(s), 1e-9
    assert_in_delta 2.0 * Math.asin(half_chord / 3.0), arc.end_angle - arc.start_angle, 1e-9
  end

  # The arc stays an arc of equal segments through its ends, whichever inner vertex moved.
  def test_moving_one_inner_vertex_spreads_the_others_along_the_refitted_arc
    [4, 5].each do |segments|
      model = HostModels.open_arc(segments: segments, radius: 2.0, sweep: Math::PI / 2, face: nil)
      entities = model.active_entities
      arc = entities.curves.first
      middle = arc.vertices[segments / 2]
      outward = middle.position - pt(0, 0, 0)
      outward.length = 0.3
      entities.transform_entities(Geom::Transformation.translation(outward), middle)
      c = arc.center
      arc.vertices.each { |v| assert_in_delta arc.radius, v.position.distance(c), 1e-9, segments.to_s }
      chords = arc.edges.map(&:length)
      chords.each { |l| assert_in_delta chords.first, l, 1e-9, segments.to_s }
      assert_point pt(2, 0, 0), arc.first_edge.start.position
      assert_point pt(0, 2, 0), arc.last_edge.end.position, 1e-12
    end
  end

  def test_an_arc_of_one_edge_keeps_its_shape_on_its_chord
    model = HostModels.open_arc(segments: 1, radius: 1.0, sweep: Math::PI / 2, face: nil)
    entities = model.active_entities
    arc = entities.curves.first
    entities.transform_entities(translation(3, 1, 0), arc.first_edge.start)
    entities.transform_entities(translation(3, 1, 0), arc.last_edge.end)
    assert_point pt(3, 1, 0), arc.center, 1e-9
    assert_in_delta 1.0, arc.radius, 1e-9
    entities.transform_entities(translation(1, 0, 0), arc.last_edge.end)
    chord = arc.first_edge.length
    assert_in_delta 1.0, chord, 1e-9
    assert_in_delta 1.0 / Math.sqrt(2), arc.radius, 1e-9
    [arc.first_edge.start, arc.last_edge.end].each do |v|
      assert_in_delta arc.radius, v.position.distance(arc.center), 1e-9
    end
  end

  def test_moving_an_erased_entity_raises
    model = HostModels.box
    entities = model.active_entities
    face = entities.faces.first
    entities.erase_entities(face)
    assert_raises(Sketchup::ErasedEntityError) do
      entities.transform_entities(translation(1, 0, 0), face)
    end
    assert_raises(ArgumentError) { entities.transform_entities(translation(1, 0, 0), pt(0, 0, 0)) }
  end
end
