require_relative "test_helper"

# The sequence in which solved faces are put back: record the loops, erase the face, move a
# vertex, add the outline again, then each hole; what the layer answers at each step.
class RebuildTest < Minitest::Test
  include HostTestHelpers

  def rebuild_outer(fill:)
    model = HostModels.rectangle_with_hole(fill: fill)
    entities = model.active_entities
    outer = entities.faces.first
    outline = outer.outer_loop.vertices
    hole = outer.loops[1].vertices
    entities.erase_entities(outer)
    corner = outline[2]
    entities.transform_entities(Geom::Transformation.translation(vec(1, 1, 0)), corner)
    rebuilt = entities.add_face(outline.uniq_VRX)
    [model, entities, rebuilt, hole]
  end

  def test_a_rebuilt_face_around_its_filling_face_has_the_hole_and_gets_the_filling_face_back
    model, entities, rebuilt, hole = rebuild_outer(fill: true)
    filling = entities.faces.find { |f| f.material == "Glass" }
    refute_nil rebuilt
    assert_point pt(11, 11, 0), rebuilt.outer_loop.vertices[2].position
    assert_equal 2, rebuilt.loops.length
    assert_same filling, entities.add_face(hole.uniq_VRX)
    assert_equal true, filling.valid?
    assert_equal 2, rebuilt.loops.length
    assert_equal Sketchup::Face::POINT_OUTSIDE, rebuilt.classify_point(pt(5, 5, 0))
    assert_equal 2, model.calls.count_of("uniq_VRX")
  end

  def test_without_a_filling_face_the_re_added_hole_is_a_new_face_that_can_be_erased
    _model, entities, rebuilt, hole = rebuild_outer(fill: false)
    assert_equal 1, rebuilt.loops.length
    refill = entities.add_face(hole.uniq_VRX)
    refute_same rebuilt, refill
    assert_equal 2, rebuilt.loops.length
    entities.erase_entities(refill)
    assert_equal [rebuilt], entities.faces
    assert_equal 2, rebuilt.loops.length
    assert_in_delta 100.0 + 10.0 - 16.0, rebuilt.area, 1e-9
  end

  def test_materials_and_links_go_back_on_and_a_turned_face_is_reversed
    model = HostModels.triangle_with_materials
    entities = model.active_entities
    face = entities.faces.first
    info = [face.material, face.back_material, face.normal,
            nil, face.get_attribute("VRXGUIAttributes", "Varimet", nil),
            face.get_attribute("VRXTestAttributes", "entityID", false)]
    corners = face.outer_loop.vertices
    model.removeEntityFromObserveErasing(face)
    entities.erase_entities(face)
    rebuilt = entities.add_face(corners.reverse.uniq_VRX)
    model.addEntityToObserveErasing(rebuilt)
    rebuilt.material = info[0]
    rebuilt.back_material = info[1]
    rebuilt.set_attribute("VRXGUIAttributes", "Varimet", info[4])
    model.replaceEntityInConstraints(rebuilt, info[4])
    rebuilt.set_attribute("VRXTestAttributes", "entityID", info[5])
    assert_in_delta Math::PI, info[2].angle_between(rebuilt.normal), 1e-12
    rebuilt.reverse!
    assert_point info[2], rebuilt.normal
    assert_equal %w[Red Blue], [rebuilt.material, rebuilt.back_material]
    assert_same rebuilt, model.dimension_store[info[4]].entity1
    assert_equal "T1", rebuilt.get_attribute("VRXTestAttributes", "entityID", false)
    assert_equal 2, model.dimension_store.length
  end
end
