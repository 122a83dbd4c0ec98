require_relative "bridge_helper"

# Which host objects become bridge entities, and the handles they leave on the host objects.
class EntitiesTest < Minitest::Test
  include BridgeHelpers

  def test_a_box_stores_26_distinct_handles_one_per_vertex_edge_and_face
    model = HostModels.box
    entities = model.active_entities
    solve(model)
    handles = (entities.vertices + entities.edges + entities.faces).map { |e| qnt_id(e) }
    assert_equal 26, handles.uniq.length
    assert_equal (1..26).to_a, handles.sort
    entities.faces.each { |f| assert_equal 1, f.get_attribute(DICT, "N_face", 0) }
  end

  def test_handles_follow_the_table_order_edge_then_its_new_vertices
    model = Sketchup::Model.new("two")
    entities = model.active_entities
    first = entities.add_line(pt(0, 0, 0), pt(1, 0, 0))
    second = entities.add_line(pt(1, 0, 0), pt(1, 1, 0))
    solve(model)
    # Slots: first edge, its start, its end, second edge, its end: the shared vertex belongs
    # to the edge that comes first, so three vertex entities, not four.
    assert_equal [1, 2, 3, 4, 5],
                 [qnt_id(first), qnt_id(first.start), qnt_id(first.end), qnt_id(second), qnt_id(second.end)]
    assert_same first.end, second.start
  end

  def test_a_request_overwrites_the_handles_of_the_previous_one
    model = HostModels.box
    solve(model)
    first = model.active_entities.edges.map { |e| qnt_id(e) }
    solve(model)
    assert_equal first, model.active_entities.edges.map { |e| qnt_id(e) }
    assert_nil model.active_entities.edges.first.get_attribute(DICT, "Seen", nil)
  end

  def test_edges_and_faces_on_a_cylinder_and_edges_of_plain_curves_are_left_out
    model = HostModels.box
    entities = model.active_entities
    edge = entities.edges.first
    face = entities.faces.last
    edge.force_answer("onCylinder?", true)
    face.force_answer("onCylinder?", true)
    curve = entities.add_curve(pt(5, 0, 0), pt(6, 0, 0), pt(6, 1, 0))
    solve(model)
    assert_equal 0, qnt_id(edge)
    assert_equal 0, qnt_id(face)
    curve.edges.each { |e| assert_equal 0, qnt_id(e) }
    curve.vertices.each { |v| assert_equal 0, qnt_id(v) }
    # The edge's vertices still come from their other plain edges.
    refute_equal 0, qnt_id(edge.start)
  end

  def test_only_a_true_answer_counts
    model = HostModels.box
    entities = model.active_entities
    not_valid = entities.edges[1]
    not_on_cylinder = entities.faces[0]
    not_valid.force_answer("valid?", 1)
    not_on_cylinder.force_answer("onCylinder?", 1)
    solve(model)
    assert_equal 0, qnt_id(not_valid)
    refute_equal 0, qnt_id(not_on_cylinder)
  end

  def test_a_vertex_at_the_end_of_an_arc_gets_no_vertex_entity_whichever_comes_first
    [true, false].each do |line_first|
      model = Sketchup::Model.new("arc")
      entities = model.active_entities
      line = entities.add_line(pt(2, 0, 0), pt(3, 0, 0)) if line_first
      arc = entities.add_arc(pt(0, 0, 0), Geom::Vector3d.new(1, 0, 0), Geom::Vector3d.new(0, 0, 1), 2.0, 0.0,
                             Math::PI / 2, 3)
      line = entities.add_line(pt(2, 0, 0), pt(3, 0, 0)) unless line_first
      solve(model)
      # The line, its far vertex, the arc's two end points and its centre: five objects, none
      # for a vertex entity at the shared vertex, which holds the arc's point.
      handles = [qnt_id(line), qnt_id(line.end), qnt_id(arc.first_edge.start), qnt_id(arc.last_edge.end),
                 arc.get_attribute(DICT, "Center_QNT_id", 0)]
      assert_equal (1..5).to_a, handles.sort, "line first: #{line_first}"
      assert_same line.start, arc.first_edge.start
    end
  end

  def test_the_faces_of_a_cylinder_model_are_its_caps_only
    model = HostModels.cylinder
    solve(model)
    faces = model.active_entities.faces
    caps, sides = faces.partition { |f| !f.on_cylinder }
    assert_equal 2, caps.length
    caps.each { |f| refute_equal 0, qnt_id(f) }
    sides.each { |f| assert_equal 0, qnt_id(f) }
  end
end
