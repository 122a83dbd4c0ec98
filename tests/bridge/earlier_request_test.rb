require_relative "bridge_helper"

# What an earlier request left on the host objects: handles that name objects of a context that
# is gone, and "Seen" marks of a request that the host ended with an error. Neither may shape
# the next request: handles count from 1 again in every context, and the marks size and fill
# the entity table.
class EarlierRequestTest < Minitest::Test
  include BridgeHelpers

  INVALID = [3, "QNT3D_INVALID_OBJECT"].freeze

  # A side face or side edge of the cylinder that an earlier request modelled, before the add-on
  # took it into the cylinder. A line drawn since makes the next request's objects outnumber the
  # handle; a fixation of the side then has no solver object to hold, and must not fix the line.
  def test_a_handle_left_on_an_entity_now_on_a_cylinder_names_nothing
    { "side face" => ->(m) { m.active_entities.faces.find(&:on_cylinder) },
      "side edge" => ->(m) { m.active_entities.edges.find(&:on_cylinder) } }.each do |name, pick|
      model = HostModels.cylinder
      side = pick.call(model)
      side.on_cylinder = false
      solve(model)
      refute_equal 0, qnt_id(side), name
      side.on_cylinder = true
      model.active_entities.add_edges(pt(5, 0, 0), pt(6, 0, 0), pt(6, 1, 0), pt(5, 1, 0))
      model.dimension_store.add(type: 20, entity1: side)
      before = HostModels.snapshot(model)
      assert_equal INVALID, solve(model)[0, 2], name
      assert_empty HostModels.moves(before, model), name
    end
  end

  # The face is left out, and its dictionary with it: only the handle goes.
  def test_a_face_on_a_cylinder_keeps_its_other_attributes
    model = HostModels.cylinder
    side = model.active_entities.faces.find(&:on_cylinder)
    side.set_attribute(DICT, "QNT_id", 5)
    side.set_attribute(DICT, "N_face", 1)
    solve(model)
    assert_equal({ "N_face" => 1 }, side.attribute_dictionary(DICT))
  end

  # Ends a request in the pre-pass with a host error, after every other element has been marked:
  # an erased edge at the end of the collection answers valid? true, and raises when it is read.
  def fail_in_pre_pass(model)
    entities = model.active_entities
    stray = entities.add_line(pt(50, 50, 50), pt(51, 50, 50))
    entities.erase_entities(stray)
    entities.append_raw(stray)
    stray.force_answer("valid?", true)
    assert_raises(Sketchup::ErasedEntityError) { solve(model) }
    stray.clear_forced_answers
  end

  # Every handle on the vertices, edges and faces, in the collection's order.
  def handles(model)
    entities = model.active_entities
    (entities.vertices + entities.edges + entities.faces).select(&:valid?).map { |e| qnt_id(e) }
  end

  # A model and what happens to it between the failed request and the next one.
  Case = Struct.new(:name, :build, :between)

  CASES = [
    # Every edge and vertex marked: the table would have room for the faces only.
    Case.new("box", -> { HostModels.box }, nil),
    # The arc's end is marked as the arc's; without the arc the line's start is a plain vertex.
    Case.new("line at an arc erased in between", lambda do
      model = HostModels.open_arc(face: nil)
      model.active_entities.add_line(Geom::Point3d.new(2, 0, 0), Geom::Point3d.new(3, 0, 0))
      model
    end, ->(m) { m.active_entities.erase_entities(m.active_entities.edges.first.curve) })
  ].freeze

  # The next request models what a request on a model that never failed models.
  def test_marks_of_a_request_the_host_ended_do_not_shape_the_next_one
    CASES.each do |c|
      fresh = c.build.call
      c.between&.call(fresh)
      solve(fresh)
      model = c.build.call
      fail_in_pre_pass(model)
      c.between&.call(model)
      solve(model)
      refute_includes handles(fresh), 0, c.name
      assert_equal handles(fresh), handles(model), c.name
    end
  end
end
