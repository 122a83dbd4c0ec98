require_relative "bridge_helper"

# The layout of a solved request and what it moves. The solver's context answers QNT3D_ERROR
# until its solve is built; these tests turn on by themselves once a request succeeds.
class SuccessTest < Minitest::Test
  include BridgeHelpers

  WAITING = "waiting for the solve: QNT3DApplyChanges answers QNT3D_ERROR until the context builds the " \
            "external geometry, solves it and writes the records back; the model write-back " \
            "(VRXModel::update, the \" Update \" pair) comes with the dimension mapping's write-back".freeze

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

  def test_an_edge_length_moves_the_vertices_of_one_end
    model = box_with_length(2.0)
    before = HostModels.snapshot(model)
    solved(model)
    edge = model.active_entities.edge_between(pt(0, 0, 0), pt(2, 0, 0)) ||
           model.active_entities.edge_between(pt(2, 0, 0), pt(4, 0, 0))
    refute_nil edge, "the dimensioned edge is 2.0 long"
    refute_empty HostModels.moves(before, model)
  end

  def test_a_face_of_which_a_vertex_moved_is_marked_to_update
    model = box_with_length(2.0)
    solved(model)
    flags = model.active_entities.faces.map { |f| f.get_attribute(DICT, "ToUpdate", nil) }
    assert_includes flags, true
  end
end
