require_relative "test_helper"

class EntityTest < Minitest::Test
  include HostTestHelpers

  def setup
    @model = HostModels.circle(segments: 6)
    @entities = @model.active_entities
  end

  def every_kind
    face = @entities.faces.first
    circle = @entities.curves.first
    [@entities.edges.first, face, @entities.vertices.first, circle, face.loops.first]
  end

  def test_every_kind_keeps_attribute_dictionaries
    every_kind.each do |entity|
      assert_equal(-2.0, entity.get_attribute("VRXAttributes", "radius", -2.0), entity.typename)
      assert_nil entity.get_attribute("VRXAttributes", "radius")
      entity.set_attribute("VRXAttributes", "QNT_id", 7)
      entity.set_attribute("VRXAttributes", "Seen", true)
      entity.set_attribute("Other", "x", 1)
      assert_equal 7, entity.get_attribute("VRXAttributes", "QNT_id", 0)
      assert entity.delete_attribute("VRXAttributes", "Seen")
      assert_equal false, entity.get_attribute("VRXAttributes", "Seen", false)
      assert entity.delete_attribute("VRXAttributes")
      assert_equal 0, entity.get_attribute("VRXAttributes", "QNT_id", 0)
      assert_equal 1, entity.get_attribute("Other", "x", 0), "other dictionaries stay"
      refute entity.delete_attribute("VRXAttributes")
    end
  end

  def test_a_stored_false_or_nil_is_read_back_instead_of_the_default
    vertex = @entities.vertices.first
    vertex.set_attribute("VRXAttributes", "Seen", false)
    assert_equal false, vertex.get_attribute("VRXAttributes", "Seen", 0)
    vertex.set_attribute("VRXAttributes", "Seen", nil)
    assert_nil vertex.get_attribute("VRXAttributes", "Seen", 0)
  end

  def test_entity_ids_are_distinct_and_kinds_follow_the_class_tree
    ids = (@entities.to_a + @entities.vertices + @entities.curves).map(&:entityID)
    assert_equal ids.uniq, ids
    circle = @entities.curves.first
    assert_kind_of Sketchup::ArcCurve, circle
    assert_kind_of Sketchup::Curve, circle
    assert_equal true, circle.kind_of?(Sketchup::Curve)
    refute_kind_of Sketchup::Edge, circle
    assert_equal %w[Edge Face Vertex ArcCurve Loop], every_kind.map(&:typename)
  end

  def test_erased_entities_are_invalid_and_refuse_use
    face = @entities.faces.first
    @entities.erase_entities(face)
    assert_equal false, face.valid?
    assert_kind_of Integer, face.entityID
    assert_raises(Sketchup::ErasedEntityError) { face.normal }
    assert_raises(Sketchup::ErasedEntityError) { face.get_attribute("VRXAttributes", "QNT_id", 0) }
    assert_raises(Sketchup::ErasedEntityError) { face.set_attribute("VRXAttributes", "QNT_id", 1) }
    refute_includes @entities.to_a, face
  end

  def test_a_forced_answer_replaces_a_predicate
    edge = @entities.edges.first
    face = @entities.faces.first
    assert_equal false, face.onCylinder?
    face.force_answer("onCylinder?", 1)
    assert_equal 1, face.onCylinder?
    edge.force_answer("valid?", "yes")
    assert_equal "yes", edge.valid?
    edge.force_answer("valid?", false)
    assert_includes edge.start.edges, edge, "a forced answer does not change the model"
    edge.clear_forced_answers
    assert_equal true, edge.valid?
  end

  def test_a_plain_entity_is_none_of_the_modelled_kinds
    other = @entities.add_plain_entity
    assert_same other, @entities[@entities.length - 1]
    assert_equal "Entity", other.typename
    [Sketchup::Edge, Sketchup::Face, Sketchup::Vertex, Sketchup::Curve].each { |k| refute_kind_of k, other }
    other.set_attribute("VRXAttributes", "Seen", true)
    assert_equal true, other.get_attribute("VRXAttributes", "Seen", false)
    assert_raises(ArgumentError) { @entities.erase_entities(other) }
  end

  def test_an_erased_entity_can_be_put_back_in_the_collection_for_callers_to_meet
    face = @entities.faces.first
    @entities.erase_entities(face)
    count = @entities.length
    @entities.append_raw(face)
    assert_equal count + 1, @entities.length
    assert_same face, @entities[count]
    assert_equal [false, true], [face.valid?, face.deleted?]
  end

  def test_a_collection_can_be_made_to_answer_a_wrong_length_or_a_missing_element
    count = @entities.length
    edge = @entities[1]
    @entities.force_length(2**62)
    assert_equal 2**62, @entities.length
    @entities.answer_nil_at(1)
    assert_nil @entities[1]
    assert_same @entities.edges.first, @entities[0]
    @entities.force_length(nil)
    assert_equal count, @entities.length
    assert_includes @entities.to_a, edge, "the switches do not change the model"
  end

  # Only the asked call fails, before it changes anything or enters the call log.
  def test_an_operation_can_be_made_to_raise_on_one_call
    model = @entities.model
    edge = @entities.edges.first
    move = Geom::Transformation.translation(vec(0, 0, 1))
    heights = [edge.start, edge.end].map { |v| v.position.z + 1.0 }
    @entities.raise_on("transform_entities", call: 2)
    @entities.transform_entities(move, edge.start)
    model.calls.clear
    assert_raises(Sketchup::Entities::InjectedFailure) { @entities.transform_entities(move, edge.end) }
    assert_empty model.calls.names
    @entities.transform_entities(move, edge.end)
    assert_equal heights, [edge.start, edge.end].map { |v| v.position.z }
    faces = @entities.faces.length
    @entities.raise_on("add_face")
    assert_raises(Sketchup::Entities::InjectedFailure) { @entities.add_face(pt(5, 0, 0), pt(6, 0, 0), pt(5, 1, 0)) }
    @entities.raise_on("erase_entities")
    assert_raises(Sketchup::Entities::InjectedFailure) { @entities.erase_entities(@entities.faces.first) }
    assert_equal faces, @entities.faces.length
  end
end
