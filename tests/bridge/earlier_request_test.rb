require_relative "bridge_helper"

# What an earlier request left on the host objects: handles that name objects of a context that
# is gone, and "Seen" marks of a request that the host ended with an error. Neither may shape
# the next request: handles count from 1 again in every context, and the marks size and fill
# the entity table.
class EarlierRequestTest < Minitest::Test
  include BridgeHelpers

  INVALID = [3, "QNT3D_INVALID_OBJECT"].freeze

  # An entity that a first request models, and how the model leaves it out of the next one.
  LeftOut = Struct.new(:name, :build, :leave_out)

  # A side face or side edge of the cylinder, before the add-on took it into the cylinder.
  def self.cylinder_side(kind)
    lambda do
      model = HostModels.cylinder
      side = model.active_entities.public_send(kind).find(&:on_cylinder)
      side.on_cylinder = false
      [model, side]
    end
  end

  # Vertex index of the model's curve, a plain vertex while a line from it stands.
  def self.curve_vertex(index, build)
    lambda do
      model = build.call
      vertex = model.active_entities.curves.first.vertices[index]
      model.active_entities.add_line(vertex, Geom::Point3d.new(5, 5, 5))
      [model, vertex]
    end
  end

  TO_CYLINDER = ->(_model, side) { side.on_cylinder = true }
  ERASE_LINE = ->(model, vertex) { model.active_entities.erase_entities(vertex.edges.find { |e| e.curve.nil? }) }

  # A curve of three edges that is no arc: none of its vertices is modelled.
  PLAIN_CURVE = lambda do
    model = Sketchup::Model.new("curve")
    model.active_entities.add_curve([[0, 0, 0], [1, 0, 0], [2, 1, 0], [3, 1, 0]].map { |p| Geom::Point3d.new(*p) })
    model
  end

  LEFT_OUT = [
    LeftOut.new("side face", cylinder_side(:faces), TO_CYLINDER),
    LeftOut.new("side edge", cylinder_side(:edges), TO_CYLINDER),
    # The circle's points are at vertices 0, 4 and 8.
    LeftOut.new("circle vertex 1", curve_vertex(1, -> { HostModels.circle(segments: 12, with_face: false) }), ERASE_LINE),
    LeftOut.new("circle vertex 11", curve_vertex(11, -> { HostModels.circle(segments: 12) }), ERASE_LINE),
    # The arc's points are at its ends and its centre, none at its middle vertex 2.
    LeftOut.new("arc inner vertex 1", curve_vertex(1, -> { HostModels.open_arc(segments: 4, face: nil) }), ERASE_LINE),
    LeftOut.new("arc middle vertex", curve_vertex(2, -> { HostModels.open_arc(segments: 4, face: nil) }), ERASE_LINE),
    LeftOut.new("arc inner vertex 3", curve_vertex(3, -> { HostModels.open_arc(segments: 4, face: :sector) }), ERASE_LINE),
    LeftOut.new("plain curve inner vertex", curve_vertex(2, PLAIN_CURVE), ERASE_LINE),
    LeftOut.new("plain curve end vertex", curve_vertex(3, PLAIN_CURVE), ERASE_LINE)
  ].freeze

  # A polyline drawn since makes the next request's objects outnumber the entity's handle; a
  # fixation of the entity then has no solver object to hold, and must not fix the polyline.
  def test_a_handle_left_on_an_entity_now_left_out_names_nothing
    LEFT_OUT.each do |c|
      model, entity = c.build.call
      solve(model)
      refute_equal 0, qnt_id(entity), c.name
      c.leave_out.call(model, entity)
      model.active_entities.add_edges(pt(5, 0, 0), pt(6, 0, 0), pt(6, 1, 0), pt(5, 1, 0))
      model.dimension_store.add(type: 20, entity1: entity)
      before = HostModels.snapshot(model)
      assert_equal INVALID, solve(model)[0, 2], c.name
      assert_empty HostModels.moves(before, model), c.name
    end
  end

  # A face checks the handles of all its vertices for a move. The disc's circle and the disc
  # take handles 1 to 5 in both requests, so the handle the line's vertex kept would name the
  # polyline's first vertex, which the length moves: the disc must stay as it is.
  def test_a_handle_left_on_a_vertex_of_a_circle_does_not_rebuild_its_disc
    model = HostModels.circle(segments: 12)
    entities = model.active_entities
    disc = entities.faces.first
    line = entities.add_line(entities.curves.first.vertices[1], pt(5, 5, 5))
    solve(model)
    entities.erase_entities(line)
    edges = entities.add_edges(pt(10, 0, 0), pt(11, 0, 0), pt(11, 1, 0))
    model.dimension_store.add(type: 20, entity1: edges[1].start)
    model.dimension_store.add(type: 20, entity1: edges[1].end)
    model.dimension_store.add(type: 21, entity1: edges[0], value: 2.0)
    model.calls.clear
    solved(model)
    assert_in_delta 2.0, edges[0].length, 1e-6
    assert disc.valid?
    assert_equal 0, model.calls.count_of("add_face")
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
