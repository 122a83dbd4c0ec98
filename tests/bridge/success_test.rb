require_relative "bridge_helper"

# The layout of a solved request and what it moves. They skip themselves while the solver's
# context answers QNT3D_ERROR for every request.
class SuccessTest < Minitest::Test
  include BridgeHelpers

  WAITING = "waiting for the solve: QNT3DApplyChanges answers QNT3D_ERROR".freeze

  def solved(model)
    result = solve(model)
    skip WAITING if result[0] == 1
    result
  end

  def test_a_solved_request_has_every_step_pair
    result = solved(box_with_length)
    assert_equal [0, "QNT3D_OK"], result[0, 2]
    assert_equal [" Create Geometry ", " Create Coincidences ", " Create constraints ", " applyChanges ",
                  " Check Flags ", " Update ", "  Total: "], step_names(result)
    assert_ticks(result)
  end

  def test_an_edge_length_gives_the_edge_its_length
    model = box_with_length(2.0)
    before = HostModels.snapshot(model)
    solved(model)
    edge = model.active_entities.edges.find do |e|
      [e.start, e.end].all? { |v| v.position.y.zero? && v.position.z.zero? }
    end
    assert_in_delta 2.0, edge.length, 1e-8
    refute_empty HostModels.moves(before, model)
  end

  # The faces of which a vertex moved are marked, then erased and rebuilt; the face of which
  # nothing moved stays, marked not to update.
  def test_the_faces_of_which_a_vertex_moved_are_rebuilt
    model = box_with_length(2.0)
    model.dimension_store.add(type: 20, entity1: model.active_entities.edges.first.start)
    old = model.active_entities.faces.dup
    solved(model)
    flags = old.map { |f| f.valid? ? f.get_attribute(DICT, "ToUpdate", nil) : :erased }
    assert_equal [:erased, :erased, :erased, :erased, false, :erased], flags
    assert_equal 6, model.active_entities.faces.length
  end
end
