require_relative "bridge_helper"

# Requests that cannot be taken as they are: a dimension the solver could not hold (a value that
# is no number, a length of zero, an entity that is missing or of another kind, an unknown type),
# a coincidence mode outside 51 to 54, an active entities collection that does not hold what it
# says. Each is refused before anything moves, with one of the result array's own codes.
class RefusalTest < Minitest::Test
  include BridgeHelpers

  INVALID = [3, "QNT3D_INVALID_OBJECT"].freeze
  OUT_OF_RANGE = [4, "QNT3D_OUT_OF_RANGE"].freeze

  # A request on the 4 x 1 x 1 box (or another model) changed by setup, and its status; modes
  # other than 54 come in a one-element Array, so that nil can be one.
  Case = Struct.new(:name, :status, :setup, :mode, :model)

  def self.length_of(value)
    ->(m) { m.dimension_store.add(type: 21, entity1: bottom_front(m), value: value) }
  end

  def self.bottom_front(model)
    model.active_entities.edge_between(Geom::Point3d.new(0, 0, 0), Geom::Point3d.new(4, 0, 0))
  end

  def self.dimension(type, value: 2.0, &entities)
    ->(m) { m.dimension_store.add(type: type, entity1: entities.call(m)[0], entity2: entities.call(m)[1], value: value) }
  end

  def self.in_mode(mode)
    Case.new("mode #{mode.inspect}", OUT_OF_RANGE, length_of(2.0), [mode])
  end

  # The bottom front edge of another box, solved once, so that it and its vertices carry that
  # request's handles (which name objects of this request too).
  def self.solved_other_box
    other = HostModels.box(size: [4.0, 1.0, 1.0], title: "other")
    edge = bottom_front(other)
    other.dimension_store.add(type: 21, entity1: edge, value: 2.0)
    VRX_SOLVER.new.VRXStart(other, HostModels.request(other))
    edge
  end

  # A dimension joining entities of which one is in another model, listed as the add-on would
  # not list it.
  def self.across_models(type, &entities)
    lambda do |m|
      dimension(type, &entities).call(m)
      m.define_singleton_method(:getConstraintsArrayForEntities) { |_entities| dimension_store.ids }
    end
  end

  FRONT = ->(m) { [bottom_front(m)] }
  TWO_VERTICES = ->(m) { [bottom_front(m).start, bottom_front(m).end] }
  BOX = -> { HostModels.box(size: [4.0, 1.0, 1.0]) }
  CIRCLE = -> { HostModels.circle(segments: 12) }
  ARC = -> { HostModels.open_arc(segments: 4) }
  CURVE = ->(m) { [m.active_entities.curves.first] }

  CASES = [
    *[0, 0.0, 1.0e-300, 0.0005, -1, -2.0, Float::NAN, Float::INFINITY, -Float::INFINITY].map do |value|
      Case.new("edge length #{value}", OUT_OF_RANGE, length_of(value))
    end,
    *["2.0", "abc", nil, :two, [2.0], Complex(2, 1), true].map do |value|
      Case.new("edge length #{value.inspect}", OUT_OF_RANGE, length_of(value))
    end,
    Case.new("vertex distance -1", OUT_OF_RANGE, dimension(53, value: -1.0, &TWO_VERTICES)),
    Case.new("edge to edge angle NaN", OUT_OF_RANGE, dimension(55, value: Float::NAN) { |m| m.active_entities.edges[0, 2] }),
    Case.new("the add-on's angle nil", OUT_OF_RANGE, lambda do |m|
      m.angle_rule = ->(*) {}
      dimension(55) { |n| n.active_entities.edges[0, 2] }.call(m)
    end),
    *[0, -1, 22.5, 51.0, 99, 999, -52, "21", nil, 21.0].map do |type|
      Case.new("type #{type.inspect}", INVALID, ->(m) { m.dimension_store.add(type: type, entity1: bottom_front(m), value: 2.0) })
    end,
    Case.new("no dimension under its identifier", INVALID, lambda do |m|
      length_of(2.0).call(m)
      m.define_singleton_method(:getConstraintsArrayForEntities) { |_entities| [1, 99] }
    end),
    Case.new("no first entity", INVALID, dimension(21) { [nil] }),
    Case.new("no second entity", INVALID, dimension(53) { |m| [bottom_front(m).start, nil] }),
    Case.new("a face as edge", INVALID, dimension(21) { |m| [m.active_entities.faces.first] }),
    Case.new("an edge as vertex", INVALID, dimension(53) { |m| [bottom_front(m).start, bottom_front(m)] }),
    Case.new("an edge as arc", INVALID, dimension(22, &FRONT)),
    Case.new("an entity answering it is erased", INVALID, lambda do |m|
      length_of(2.0).call(m)
      bottom_front(m).force_answer("valid?", false)
    end),
    Case.new("a face left out of the model", INVALID, lambda do |m|
      face = m.active_entities.faces.first
      face.force_answer("onCylinder?", true)
      m.dimension_store.add(type: 20, entity1: face)
    end),
    Case.new("an edge of another model", INVALID, across_models(21) { [solved_other_box] }),
    Case.new("a vertex of another model", INVALID, across_models(53) { |m| [bottom_front(m).start, solved_other_box.end] }),
    Case.new("a face of another model", INVALID, across_models(20) { [solved_other_box.faces.first] }),
    Case.new("circle radius -1", OUT_OF_RANGE, dimension(22, value: -1.0, &CURVE), nil, CIRCLE),
    Case.new("arc radius NaN", OUT_OF_RANGE, dimension(22, value: Float::NAN, &CURVE), nil, ARC),
    # Lengths whose square overflows: the host measures a circle through it.
    Case.new("circle radius 1e200", OUT_OF_RANGE, dimension(22, value: 1e200, &CURVE), nil, CIRCLE),
    Case.new("circle radius Float::MAX", OUT_OF_RANGE, dimension(22, value: Float::MAX, &CURVE), nil, CIRCLE),
    Case.new("edge length 1e200", OUT_OF_RANGE, length_of(1e200)),
    *[0, 50, 55, 99, -1, 2**31, 54.5, Float::NAN, "54", nil].map { |mode| in_mode(mode) },
    Case.new("length 2**62", OUT_OF_RANGE, lambda do |m|
      length_of(2.0).call(m)
      m.active_entities.force_length(2**62)
    end),
    Case.new("length -5", OUT_OF_RANGE, lambda do |m|
      length_of(2.0).call(m)
      m.active_entities.force_length(-5)
    end),
    Case.new("length 26.0", OUT_OF_RANGE, lambda do |m|
      length_of(2.0).call(m)
      m.active_entities.force_length(26.0)
    end),
    Case.new("an element nil", INVALID, lambda do |m|
      length_of(2.0).call(m)
      m.active_entities.answer_nil_at(13)
    end),
    # On a cylinder while the entity table is sized, then not: more entities than counted.
    Case.new("an edge that leaves its cylinder between the passes", INVALID, lambda do |m|
      length_of(2.0).call(m)
      answers = [true]
      m.active_entities.edges.last.define_singleton_method(:onCylinder?) { !answers.shift.nil? }
    end)
  ].freeze

  def test_each_case_is_refused_before_anything_moves
    CASES.each do |c|
      model = (c.model || BOX).call
      c.setup.call(model)
      before = HostModels.snapshot(model)
      faces = model.active_entities.faces
      model.calls.clear
      result = solve(model, c.mode ? c.mode.first : 54)
      assert_equal c.status, result[0, 2], c.name
      assert_empty HostModels.moves(before, model), c.name
      assert_equal faces, model.active_entities.faces, c.name
      assert(faces.all?(&:valid?), c.name)
      assert_empty model.calls.names & %w[transform_entities erase_entities add_face], c.name
      refute_includes step_names(result), " applyChanges ", c.name
      assert_equal "  Total: ", step_names(result).last, c.name
    end
  end

  # An Integer, a Float, a Rational and the host's own length are numbers.
  def test_every_real_number_is_a_value
    [2, 2.0, 2r, Rational(5, 2), 2.5.to_l].each do |value|
      model = box_with_length(value)
      edge = self.class.bottom_front(model)
      result = solve(model)
      assert_equal [0, "QNT3D_OK"], result[0, 2], value.inspect
      assert_in_delta value.to_f, edge.length, 1e-8, value.inspect
    end
  end

  # Zero is a sound distance between two entities, not a sound length of one.
  def test_a_zero_distance_is_taken
    model = BOX.call
    top = model.active_entities.faces[1]
    model.dimension_store.add(type: 20, entity1: model.active_entities.faces[0])
    model.dimension_store.add(type: 57, entity1: top.vertices.first, entity2: top, value: 0.0)
    assert_equal [0, "QNT3D_OK"], solve(model)[0, 2]
  end

  # Codes 23 to 50 are kinds the solver does not hold: they are passed over, whatever they join.
  def test_a_dimension_the_solver_does_not_hold_is_passed_over
    [23, 30, 50].each do |type|
      model = box_with_length(2.0)
      edge = self.class.bottom_front(model)
      model.dimension_store.add(type: type, entity1: nil, value: "any")
      result = solve(model)
      assert_equal [0, "QNT3D_OK"], result[0, 2], type.inspect
      assert_in_delta 2.0, edge.length, 1e-8, type.inspect
    end
  end

  # With the log on, it names what was refused: the dimension by its place in the request, its
  # identifier in the store and its type.
  def test_the_log_names_what_was_refused
    folder = fresh_temp(ENV.fetch("BRIDGE_TEMP"))
    ENV["VRX_INFO"] = "1"
    model = box_with_length(2.0)
    model.dimension_store.add(type: 21, entity1: self.class.bottom_front(model), value: 0.0)
    solve(model, "54")
    text = File.read(File.join(folder, "VRX_Log_box.txt"))
    assert_includes text, "\n\n Request refused: coincidence mode \"54\"\n"
    solve(model)
    text = File.read(File.join(folder, "VRX_Log_box.txt"))
    assert_includes text, "\n\n Request refused: dimension N= 1  id= 2  type= 21: value not a positive length\n"
    refute_includes text, " Start Update "
  ensure
    ENV.delete("VRX_INFO")
    ENV.delete("TEMP")
  end
end
