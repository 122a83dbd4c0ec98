require_relative "bridge_helper"

# One call of VRXStart: the class it lives on and the layouts of its result array.
class RequestTest < Minitest::Test
  include BridgeHelpers

  def test_the_bundle_defines_one_class_with_one_two_argument_method
    assert_equal Object, VRX_SOLVER.superclass
    assert_equal [:VRXStart], VRX_SOLVER.instance_methods(false)
    assert_equal 2, VRX_SOLVER.instance_method(:VRXStart).arity
  end

  def test_no_dimension_gives_status_14_without_constraint_pair
    model = HostModels.box
    result = solve(model)
    assert_equal 14, result[0]
    assert_equal "Error VRX_NO_CONSTRAINTS", result[1]
    assert_equal [" Create Geometry ", " Create Coincidences ", "  Total: "], step_names(result)
    assert_equal 8, result.length
    assert_ticks(result)
  end

  def test_an_empty_model_has_no_dimension_either
    result = solve(Sketchup::Model.new("empty"))
    assert_equal [14, "Error VRX_NO_CONSTRAINTS"], result[0, 2]
    assert_ticks(result)
  end

  # Until the solve is built the solver answers QNT3D_ERROR; the request then stops after the
  # solve's own pair, leaving the model as it was.
  def test_solver_failure_puts_the_code_and_its_name_first_and_skips_flags_and_update
    model = box_with_length
    before = HostModels.snapshot(model)
    result = solve(model)
    skip "the solve now succeeds; the success layout is checked in success_test.rb" if result[0].zero?
    assert_kind_of Integer, result[0]
    names = %w[QNT3D_OK QNT3D_ERROR QNT3D_INTERRUPTED_CALCULATION QNT3D_INVALID_OBJECT QNT3D_OUT_OF_RANGE
               QNT3D_NOT_SOLVED QNT3D_INCONSISTENT]
    assert_equal names[result[0]], result[1]
    assert_equal [" Create Geometry ", " Create Coincidences ", " Create constraints ", " applyChanges ", "  Total: "],
                 step_names(result)
    assert_ticks(result)
    assert_empty HostModels.moves(before, model)
  end

  def test_every_request_answers_a_new_array
    model = HostModels.box
    first = solve(model)
    second = solve(model)
    refute_same first, second
    assert_equal first[0, 2], second[0, 2]
  end

  def test_invalid_and_unmodelled_elements_are_neither_counted_nor_modelled
    model = HostModels.box
    entities = model.active_entities
    erased = Sketchup::Model.new.active_entities.add_line(pt(0, 0, 0), pt(1, 0, 0))
    erased.model.active_entities.erase_entities(erased)
    entities.append_raw(erased)
    entities.add_plain_entity
    solve(model)
    handles = (entities.edges + entities.faces + entities.vertices).map { |e| e.deleted? ? nil : qnt_id(e) }.compact
    assert_equal (1..26).to_a, handles.sort
  end
end
