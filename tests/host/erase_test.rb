require_relative "test_helper"

class EraseTest < Minitest::Test
  include HostTestHelpers

  def test_erasing_a_face_keeps_its_edges
    model = HostModels.box
    entities = model.active_entities
    top = entities.faces[1]
    entities.erase_entities(top)
    assert_equal 17, entities.length
    assert_equal 12, entities.edges.length
    entities.edges.each { |e| refute_includes e.faces, top }
    assert_equal 1, model.calls.count_of("erase_entities")
  end

  def test_erasing_an_edge_erases_the_faces_it_bounds_and_lone_vertices
    model = HostModels.box
    entities = model.active_entities
    edge = entities.edge_between(pt(0, 0, 0), pt(1, 0, 0))
    bounded = edge.faces
    assert_equal 2, bounded.length
    entities.erase_entities([edge])
    bounded.each { |f| assert_equal false, f.valid? }
    assert_equal 4, entities.faces.length
    assert_equal 8, entities.vertices.length, "every corner keeps other edges"
    line = entities.add_line(pt(5, 5, 5), pt(6, 5, 5))
    ends = [line.start, line.end]
    entities.erase_entities(line)
    ends.each { |v| assert_equal false, v.valid? }
    assert_equal 8, entities.vertices.length
  end

  def test_two_flat_faces_meeting_at_erased_edges_merge_into_the_older
    model = Sketchup::Model.new
    entities = model.active_entities
    left = entities.add_face(pt(0, 0, 0), pt(1, 0, 0), pt(1, 1, 0), pt(0, 1, 0))
    right = entities.add_face(pt(1, 0, 0), pt(2, 0, 0), pt(2, 1, 0), pt(1, 1, 0))
    left.material = "Red"
    entities.erase_entities(entities.edge_between(pt(1, 0, 0), pt(1, 1, 0)))
    assert_equal true, left.valid?
    assert_equal false, right.valid?
    assert_equal 6, left.outer_loop.vertices.length
    assert_in_delta 2.0, left.area, 1e-12
    assert_point vec(0, 0, 1), left.normal
    assert_equal "Red", left.material
    assert_equal [left], entities.faces
  end

  def test_faces_at_an_angle_do_not_merge
    model = Sketchup::Model.new
    entities = model.active_entities
    a = entities.add_face(pt(0, 0, 0), pt(1, 0, 0), pt(1, 1, 0))
    b = entities.add_face(pt(0, 0, 0), pt(1, 1, 0), pt(0, 0, 1))
    entities.erase_entities(entities.edge_between(pt(0, 0, 0), pt(1, 1, 0)))
    assert_equal [false, false], [a.valid?, b.valid?]
  end

  def test_only_faces_edges_and_curves_can_be_erased
    model = HostModels.box
    entities = model.active_entities
    assert_raises(ArgumentError) { entities.erase_entities(entities.vertices.first) }
    assert_equal 18, entities.length
  end

  def test_erasing_an_edge_of_a_curve_erases_the_curve
    model = HostModels.open_arc(face: nil)
    entities = model.active_entities
    arc = entities.curves.first
    first, *rest = arc.edges
    entities.erase_entities(first)
    assert_equal false, arc.valid?
    rest.each { |e| assert_nil e.curve }
  end

  # The outline of an existing face forced into a second face: a notched face, the notch, and
  # erasing the notch's edges at its tip merges them into one face on the outline.
  def test_a_notch_filled_and_merged_gives_a_face_on_the_outline
    [[false, 1.0], [true, 1.0], [false, -1.0]].each do |reversed, side|
      model = Sketchup::Model.new
      entities = model.active_entities
      corners = [pt(0, 0, 0), pt(1, 0, 0), pt(1, 1, 0), pt(0, 1, 0)]
      corners.reverse! if reversed
      existing = entities.add_face(corners)
      v = existing.outer_loop.vertices
      assert_same existing, entities.add_face(v)
      p1 = v.first.position
      p2 = v.last.position
      m = Geom::Point3d.linear_combination(0.5, p1, 0.5, p2)
      w = (existing.normal * side) * (p1 - p2)
      w.length = 0.0011
      q = m + w
      notched = entities.add_face(v + [q])
      outward = notched.classify_point(m) != Sketchup::Face::POINT_OUTSIDE
      assert_equal side.negative?, outward
      if outward
        q = m - w
        notched = entities.add_face(v + [q])
      end
      assert_equal Sketchup::Face::POINT_OUTSIDE, notched.classify_point(m), "reversed=#{reversed}"
      notch = entities.add_face([v.first, v.last, q])
      refute_nil notch
      tip = notch.vertices.reverse.find { |x| x.position == q }
      entities.erase_entities(tip.edges)
      assert_equal true, notched.valid?
      assert_equal false, notch.valid?
      assert_equal v.map(&:entityID).sort, notched.outer_loop.vertices.map(&:entityID).sort
      assert_in_delta 1.0, notched.area, 1e-9
      assert_equal true, existing.valid?
    end
  end

  def test_erasing_a_watched_face_drops_its_dimensions_unless_unwatched_first
    [true, false].each do |unwatch|
      model = HostModels.triangle_with_materials
      face = model.active_entities.faces.first
      link = face.get_attribute("VRXGUIAttributes", "Varimet", nil)
      model.removeEntityFromObserveErasing(face) if unwatch
      model.active_entities.erase_entities(face)
      assert_equal unwatch, !model.dimension_store[link].nil?
      assert_equal(unwatch ? 0 : 1, model.calls.count_of("dimension_dropped"))
    end
  end
end
