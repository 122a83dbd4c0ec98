require_relative "test_helper"

class HostModelsTest < Minitest::Test
  include HostTestHelpers

  def test_box
    model = HostModels.box(size: [2, 3, 4], origin: [1, 1, 1])
    entities = model.active_entities
    assert_equal "box", model.title
    assert_equal [12, 6, 8], [entities.edges.length, entities.faces.length, entities.vertices.length]
    assert_equal entities.edges, entities.to_a.first(12), "edges first, then faces"
    entities.faces.each do |f|
      outward = f.vertices.map(&:position).reduce(vec(0, 0, 0)) { |s, p| s + (p - pt(2, 2.5, 3)) }
      assert (f.normal % outward).positive?, "#{f.normal} points out"
      assert_equal 4, f.vertices.length
    end
    entities.vertices.each { |v| assert_equal 3, v.edges.length }
    assert_empty model.calls.to_a
  end

  def test_triangle_with_materials
    model = HostModels.triangle_with_materials
    face = model.active_entities.faces.first
    assert_equal %w[Red Blue], [face.material, face.back_material]
    assert_equal "T1", face.get_attribute("VRXTestAttributes", "entityID", false)
    link = face.get_attribute("VRXGUIAttributes", "Varimet", nil)
    assert_same face, model.dimension_store[link].entity1
    assert_equal [20, 21], model.dimension_store.dimensions.map(&:type)
    assert_point vec(0, 0, 1), face.normal
  end

  def test_rectangle_with_hole
    [true, false].each do |fill|
      model = HostModels.rectangle_with_hole(fill: fill)
      entities = model.active_entities
      outer = entities.faces.first
      assert_equal 2, outer.loops.length
      assert_equal(fill ? 2 : 1, entities.faces.length)
      assert_equal 8, entities.edges.length
      next unless fill
      filling = entities.faces[1]
      assert_equal outer.loops[1].edge_set, filling.outer_loop.edge_set
      assert_equal "Glass", filling.material
      assert filling.normal.parallel?(outer.normal)
    end
  end

  def test_open_arc
    model = HostModels.open_arc(segments: 4, radius: 2.0, sweep: Math::PI / 2)
    entities = model.active_entities
    arc = entities.curves.first
    assert_equal [4, 5], [arc.count_edges, arc.vertices.length]
    assert_point pt(2, 0, 0), arc.first_edge.start.position
    assert_point pt(0, 2, 0), arc.last_edge.end.position, 1e-12
    refute_same arc.first_edge.start, arc.last_edge.end
    assert_in_delta Math::PI / 2, arc.end_angle - arc.start_angle, 1e-12
    assert_equal 1, entities.faces.length
    assert_equal 5, entities.edges.length
    arc.edges.each_cons(2) { |a, b| assert_same a.end, b.start }
  end

  def test_circle
    model = HostModels.circle(segments: 24, radius: 1.5)
    entities = model.active_entities
    circle = entities.curves.first
    assert_equal [24, 24], [circle.count_edges, circle.vertices.length]
    assert_same circle.first_edge.start, circle.last_edge.end
    assert_equal 1.5, circle.radius
    assert_point vec(0, 0, 1), entities.faces.first.normal
    assert_equal 25, entities.length
  end

  def test_cylinder
    model = HostModels.cylinder(segments: 6, radius: 1.0, height: 2.0)
    entities = model.active_entities
    bottom, top = entities.curves
    assert_point pt(0, 0, 0), bottom.center
    assert_point pt(0, 0, 2), top.center
    caps = entities.faces.reject(&:on_cylinder)
    assert_equal 2, caps.length
    assert_point vec(0, 0, -1), caps[0].normal
    assert_point vec(0, 0, 1), caps[1].normal
    entities.faces.select(&:on_cylinder).each { |f| assert_in_delta 0.0, f.normal.z, 1e-12 }
    assert_equal 2, HostModels.cylinder(caps: false, segments: 6).active_entities.curves.length
  end

  def test_snapshot_and_moves
    model = HostModels.triangle_with_materials
    entities = model.active_entities
    before = HostModels.snapshot(model)
    assert_equal 3, before.length
    assert_empty HostModels.moves(before, model)
    corner = entities.vertex_at(pt(4, 0, 0))
    entities.transform_entities(Geom::Transformation.translation(vec(1, 0, 0)), corner)
    nudge = Geom::Transformation.translation(vec(0, 0.0005, 0))
    entities.transform_entities(nudge, entities.vertex_at(pt(0, 0, 0)))
    assert_equal [[corner.entityID, pt(4, 0, 0), pt(5, 0, 0)]], HostModels.moves(before, model)
  end

  def test_request
    model = HostModels.box
    mode, store = HostModels.request(model, 53)
    assert_equal 53, mode
    assert_same model.dimension_store, store
  end
end
