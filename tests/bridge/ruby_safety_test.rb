require_relative "bridge_helper"

# Ruby errors, odd answers and the collector during a request.
class RubySafetyTest < Minitest::Test
  include BridgeHelpers

  class HostFailure < StandardError; end

  def test_an_error_raised_by_the_host_reaches_the_caller_and_the_next_request_runs
    model = HostModels.box
    face = model.active_entities.faces[2]
    face.define_singleton_method(:normal) { raise HostFailure, "no normal" }
    error = assert_raises(HostFailure) { solve(model) }
    assert_equal "no normal", error.message
    face.singleton_class.send(:remove_method, :normal)
    assert_equal 14, solve(model)[0]
  end

  def test_an_error_in_the_dimension_store_reaches_the_caller
    model = box_with_length
    model.dimension_store.define_singleton_method(:getConstraint) { |_id| raise HostFailure, "store" }
    assert_raises(HostFailure) { solve(model) }
    model.dimension_store.singleton_class.send(:remove_method, :getConstraint)
    assert_kind_of Integer, solve(model)[0]
  end

  def test_a_throw_from_the_host_is_passed_on
    model = HostModels.box
    model.active_entities.edges[3].define_singleton_method(:line) { throw :stop, :thrown }
    assert_equal :thrown, catch(:stop) { solve(model) }
  end

  # The add-on's watch callback of the write-back starts another request on the same model: it
  # is refused, and the running one goes on when the callback takes the refusal, or ends on it
  # and puts the model back when the callback lets it go on.
  def test_a_request_started_inside_a_running_one_is_refused
    [true, false].each do |rescued|
      model = box_with_length
      edge = model.active_entities.edge_between(pt(0, 0, 0), pt(4, 0, 0))
      before = HostModels.snapshot(model)
      inner = []
      model.define_singleton_method(:removeEntityFromObserveErasing) do |face|
        begin
          VRX_SOLVER.new.VRXStart(self, HostModels.request(self))
        rescue RuntimeError => e
          inner << e.message
          raise unless rescued
        end
        super(face)
      end
      if rescued
        assert_equal [0, "QNT3D_OK"], solve(model)[0, 2]
        assert_in_delta 2.0, edge.length, 1e-9
      else
        assert_raises(RuntimeError) { solve(model) }
        assert_empty HostModels.moves(before, model)
      end
      assert_equal 6, model.active_entities.faces.size, rescued
      refute_empty inner
      assert_equal ["VRXStart: a request is already running"], inner.uniq
      model.singleton_class.send(:remove_method, :removeEntityFromObserveErasing)
      assert_equal [0, "QNT3D_OK"], solve(model)[0, 2], rescued
    end
  end

  def test_non_array_answers_read_as_empty
    model = box_with_length
    model.define_singleton_method(:getConstraintsArrayForEntities) { |_entities| 42 }
    entities = model.active_entities
    entities.vertices.first.define_singleton_method(:faces) { nil }
    entities.edges.first.define_singleton_method(:line) { "line" }
    entities.faces.first.define_singleton_method(:vertices) { {} }
    result = solve(model)
    assert_equal [14, "Error VRX_NO_CONSTRAINTS"], result[0, 2]
  end

  # No mode at all: refused like any mode outside 51 to 54 (refusal_test.rb).
  def test_a_non_array_request_is_refused_without_a_store
    result = VRX_SOLVER.new.VRXStart(HostModels.box, :request)
    assert_equal [4, "QNT3D_OUT_OF_RANGE", "  Total: "], result[0, 3]
  end

  def test_the_values_held_during_a_request_survive_the_collector
    model = HostModels.triangle_with_materials
    GC.stress = true
    begin
      result = solve(model)
    ensure
      GC.stress = false
    end
    assert_kind_of Integer, result[0]
    assert_ticks(result)
  end
end
