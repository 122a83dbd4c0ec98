require_relative "test_helper"

class AddonTest < Minitest::Test
  include HostTestHelpers

  def test_on_cylinder_comes_from_the_builders_and_can_answer_a_truthy_value
    model = HostModels.cylinder(segments: 8)
    entities = model.active_entities
    side_edges = entities.edges.select { |e| e.curve.nil? }
    assert_equal 8, side_edges.length
    side_edges.each { |e| assert_same true, e.onCylinder? }
    entities.edges.reject { |e| e.curve.nil? }.each { |e| assert_same false, e.onCylinder? }
    caps, sides = entities.faces.partition { |f| f.loops.first.vertices.length == 8 }
    assert_equal [2, 8], [caps.length, sides.length]
    sides.each { |f| assert_same true, f.onCylinder? }
    caps.each { |f| assert_same false, f.onCylinder? }
    side_edges.first.force_answer("onCylinder?", 1)
    assert_equal 1, side_edges.first.onCylinder?
  end

  def test_on_curve_tells_vertices_of_curves
    model = HostModels.open_arc(segments: 3)
    entities = model.active_entities
    arc = entities.curves.first
    arc.vertices.each { |v| assert_same true, v.onCurve? }
    model = HostModels.box
    model.active_entities.vertices.each { |v| assert_same false, v.onCurve? }
  end

  def test_dimensions_of_a_collection_and_their_fetching
    model = HostModels.triangle_with_materials
    entities = model.active_entities
    store = model.dimension_store
    other = HostModels.box
    foreign = store.add(type: 21, entity1: other.active_entities.edges.first, value: 1.0)
    ids = model.getConstraintsArrayForEntities(entities)
    assert_equal [1, 2], ids
    refute_includes ids, foreign
    dimension = store.getConstraint(2)
    assert_equal [21, 4.0, nil], [dimension.type, dimension.value, dimension.entity2]
    assert_same entities.edges.first, dimension.entity1
    assert_equal [false], dimension.varimetEntity.flags
    assert_equal %w[getConstraintsArrayForEntities getConstraint], model.calls.names
    entities.erase_entities(entities.edges.first)
    assert_empty model.getConstraintsArrayForEntities(entities),
                 "dimensions of erased entities do not apply"
  end

  def test_replace_entity_in_constraints_relinks_the_erased_face
    model = HostModels.triangle_with_materials
    entities = model.active_entities
    face = entities.faces.first
    link = face.get_attribute("VRXGUIAttributes", "Varimet", nil)
    corners = face.outer_loop.vertices
    model.removeEntityFromObserveErasing(face)
    entities.erase_entities(face)
    rebuilt = entities.add_face(corners)
    refute_same face, rebuilt
    model.addEntityToObserveErasing(rebuilt)
    assert_equal true, model.replaceEntityInConstraints(rebuilt, link)
    assert_same rebuilt, model.dimension_store[link].entity1
    assert_equal false, model.replaceEntityInConstraints(rebuilt, link),
                 "nothing erased is left to replace"
    assert_equal %w[removeEntityFromObserveErasing erase_entities add_face addEntityToObserveErasing
                    replaceEntityInConstraints replaceEntityInConstraints], model.calls.names
    entities.erase_entities(rebuilt)
    assert_nil model.dimension_store[link], "the rebuilt face is watched"
  end

  def test_angle_helpers_follow_the_model_rule
    model = HostModels.box
    entities = model.active_entities
    a, b = entities.edges
    f, g = entities.faces
    assert_in_delta Math::PI / 2, a.getCorrectAngle(b, 90.0, [false]), 1e-12
    assert_in_delta Math::PI, a.getCorrectPlanarAngle(b, 180, [true]), 1e-12
    assert_in_delta Math::PI / 4, a.getCorrectEdgeFaceAngle(f, 45.0), 1e-12
    assert_in_delta Math::PI / 3, f.getCorrectAngle(g, 60.0, [false]), 1e-12
    model.angle_rule = lambda do |name, _receiver, _other, value, flags|
      name == "getCorrectPlanarAngle" && flags[0] ? 4.0 : value
    end
    assert_equal 4.0, a.getCorrectPlanarAngle(b, 1.0, [true])
    assert_equal 1.0, a.getCorrectPlanarAngle(b, 1.0, [false])
    call = model.calls.named("getCorrectPlanarAngle").last
    assert_equal [b, 1.0, [false]], call.args
  end

  def test_uniq_vrx_drops_repeats_and_refuses_unusable_loops
    model = HostModels.box
    face = model.active_entities.faces.first
    v = face.outer_loop.vertices
    assert_equal v, (v + [v.first, v[1]]).uniq_VRX
    assert_nil v.first(2).uniq_VRX
    assert_nil (v + [pt(0, 0, 0)]).uniq_VRX
    assert_nil [].uniq_VRX
    model.refuse_loops = true
    assert_nil v.uniq_VRX
  end

  Case = Struct.new(:from, :to, :axis, :angle)
  PLANAR_CASES = [
    Case.new([1, 0, 0], [0, 1, 0], [0, 0, 1], Math::PI / 2),
    Case.new([1, 0, 0], [0, 1, 0], [0, 0, -1], -Math::PI / 2),
    Case.new([1, 0, 5], [0, -1, -2], [0, 0, 1], -Math::PI / 2),
    Case.new([1, 0, 0], [-1, 0, 0], [0, 0, 1], Math::PI),
    Case.new([0, 0, 1], [1, 0, 0], [0, 0, 1], 0.0)
  ].freeze

  def test_planar_angle_for_vector_is_signed_about_the_axis
    PLANAR_CASES.each do |c|
      angle = vec(*c.from).getPlanarAngleForVector(vec(*c.to), vec(*c.axis))
      assert_in_delta c.angle, angle, 1e-12, c.to_s
    end
  end

  def test_arc_helpers
    model = HostModels.open_arc(segments: 1, radius: 2.0, sweep: Math::PI / 3, face: :sector)
    entities = model.active_entities
    arc = entities.curves.first
    assert_in_delta 3.0, arc.edgeLengthForRadiusConstraint(3.0), 1e-12
    face = entities.faces.first
    assert_same face, arc.faceForConincidentWithCenterOfArc(face)
    upright = entities.add_face(arc.first_edge.start, arc.first_edge.end, pt(0, 0, 4))
    assert_nil arc.faceForConincidentWithCenterOfArc(upright)
    assert_nil arc.getArcCurveToCylinder
    cylinder = HostModels.cylinder
    bottom, top = cylinder.active_entities.curves
    assert_same top, bottom.getArcCurveToCylinder
    assert_same bottom, top.getArcCurveToCylinder
  end
end
