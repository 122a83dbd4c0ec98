require_relative "bridge_helper"

# A write-back that fails halfway, because the host raises in the middle of it or a face cannot
# be made again, puts back what it changed: every vertex at its place, every face standing with
# its holes, materials, link and test identifier. Then the host's error or the status 16 goes on.
class PutBackTest < Minitest::Test
  include BridgeHelpers

  # The square 0..10 with its hole and the filling face, the outer face "Wood" with a link to
  # its fixation and the test identifier "T7", and a length of 12 asked of its edge along x.
  def square_with_hole
    model = HostModels.rectangle_with_hole(fill: true, title: "square")
    outer = model.active_entities.faces.first
    store = model.dimension_store
    link = store.add(type: 20, entity1: outer)
    outer.set_attribute("VRXGUIAttributes", "Varimet", link)
    outer.set_attribute("VRXTestAttributes", "entityID", "T7")
    store.add(type: 21, entity1: model.active_entities.edge_between(pt(0, 0, 0), pt(10, 0, 0)), value: 12.0)
    model.calls.clear
    model
  end

  # Each face as its loops' corners and its normal, with what it carries (an absent test
  # identifier reads false, as the write-back stores it).
  def faces_of(model)
    model.active_entities.faces.map do |f|
      corners = f.loops.map { |l| l.vertices.map { |v| v.position.to_a.map { |c| c.round(9) } }.sort }
      [corners, f.normal.to_a.map { |c| c.round(9) }, f.material, f.back_material,
       f.get_attribute("VRXGUIAttributes", "Varimet", nil), f.get_attribute("VRXTestAttributes", "entityID", false)]
    end.sort_by(&:inspect)
  end

  # Each edge as its ends' positions.
  def edges_of(model)
    model.active_entities.edges.map { |e| [e.start, e.end].map { |v| v.position.to_a.map { |c| c.round(9) } }.sort }.sort
  end

  # A failure, what the request then ends with, and the models it is tried on.
  Case = Struct.new(:name, :failure, :outcome, :models) do
    def on?(title) = models.nil? || models.include?(title)
  end

  FAILURES = [
    Case.new("transform_entities raising on its second call", ->(m) { m.active_entities.raise_on("transform_entities", call: 2) },
             Sketchup::Entities::InjectedFailure),
    Case.new("add_face raising on its first call", ->(m) { m.active_entities.raise_on("add_face") },
             Sketchup::Entities::InjectedFailure),
    Case.new("add_face raising on its second call", ->(m) { m.active_entities.raise_on("add_face", call: 2) },
             Sketchup::Entities::InjectedFailure),
    Case.new("erase_entities raising on its first call", ->(m) { m.active_entities.raise_on("erase_entities") },
             Sketchup::Entities::InjectedFailure),
    # The square has one face to erase.
    Case.new("erase_entities raising on its second call", ->(m) { m.active_entities.raise_on("erase_entities", call: 2) },
             Sketchup::Entities::InjectedFailure, ["box"]),
    Case.new("every loop refused", ->(m) { m.refuse_loops = true }, [16, "Error in creating face"]),
    # The first rebuild and both notched outlines are refused; the notch's triangle is made.
    Case.new("add_face refusing its first three calls", ->(m) { m.active_entities.refuse_faces(3) },
             [16, "Error in creating face"])
  ].freeze

  def test_a_failed_write_back_leaves_the_model_as_it_was
    { "box" => -> { box_with_length(2.0) }, "square" => -> { square_with_hole } }.each do |title, build|
      FAILURES.select { |c| c.on?(title) }.each do |c|
        model = build.call
        before = HostModels.snapshot(model)
        faces = faces_of(model)
        edges = edges_of(model)
        c.failure.call(model)
        label = "#{title}: #{c.name}"
        if c.outcome.is_a?(Array)
          assert_equal c.outcome, solve(model)[0, 2], label
        else
          assert_raises(c.outcome, label) { solve(model) }
        end
        assert_empty HostModels.moves(before, model), label
        assert_equal faces, faces_of(model), label
        assert_equal edges, edges_of(model), label
        assert_dimensions_follow(model, label)
        model.refuse_loops = false
        assert_equal [0, "QNT3D_OK"], solve(model)[0, 2], "#{label}: the next request"
      end
    end
  end

  # An angle of 0 between two edges that meet folds the box onto a line: no face can stand there,
  # so none is forced in; the request fails and the box is as it was.
  def test_a_face_laid_on_a_line_is_not_forced_in
    model = HostModels.box(size: [4.0, 1.0, 1.0])
    entities = model.active_entities
    vertical = entities.edge_between(pt(4, 0, 0), pt(4, 0, 1))
    top = entities.edge_between(pt(4, 0, 1), pt(4, 1, 1))
    model.dimension_store.add(type: 55, entity1: vertical, entity2: top, value: 0.0)
    before = entities.vertices.map { |v| v.position.to_a }
    faces = faces_of(model)
    assert_equal [16, "Error in creating face"], solve(model)[0, 2]
    assert_equal before, entities.vertices.map { |v| v.position.to_a }
    assert_equal faces, faces_of(model)
  end

  # Corners whose coordinates have no exact sum with their moves: each goes back to the last bit.
  def test_a_put_back_lands_on_each_place_exactly
    model = Sketchup::Model.new("triangle")
    entities = model.active_entities
    corners = [pt(0.1, 0.7, 0.3), pt(4.519, 0.7, 0.3), pt(0.9, 3.1, 0.3)]
    entities.add_face(*corners)
    model.dimension_store.add(type: 53, entity1: entities.vertex_at(corners[0]),
                              entity2: entities.vertex_at(corners[1]), value: 0.0)
    before = entities.vertices.map { |v| v.position.to_a }
    assert_equal [16, "Error in creating face"], solve(model)[0, 2]
    assert_equal before, entities.vertices.map { |v| v.position.to_a }
  end

  # A solve that carries a hole out of its fixed face, or the face off its hole, leaves no face
  # the hole can be made in again: the request fails and the face keeps its hole, filled or
  # open, where it was, also when the filling face stood still.
  HoleCase = Struct.new(:name, :fills, :dimensions)
  HOLE_LEAVING = [
    HoleCase.new("a hole edge longer than the face", [true, false], lambda do |m, e|
      m.dimension_store.add(type: 20, entity1: e.faces.first)
      m.dimension_store.add(type: 21, entity1: e.edge_between(HostModels.point(3, 3, 0), HostModels.point(7, 3, 0)), value: 12.0)
    end),
    HoleCase.new("a hole corner farther than the face reaches", [true, false], lambda do |m, e|
      corner = e.vertex_at(HostModels.point(0, 0, 0))
      m.dimension_store.add(type: 20, entity1: e.faces.first)
      m.dimension_store.add(type: 20, entity1: corner)
      m.dimension_store.add(type: 53, entity1: corner, entity2: e.vertex_at(HostModels.point(7, 7, 0)), value: 16.0)
    end),
    HoleCase.new("the face shrunk off its fixed filling", [true], lambda do |m, e|
      m.dimension_store.add(type: 20, entity1: e.faces.last)
      m.dimension_store.add(type: 20, entity1: e.vertex_at(HostModels.point(0, 0, 0)))
      m.dimension_store.add(type: 21, entity1: e.edge_between(HostModels.point(0, 0, 0), HostModels.point(10, 0, 0)), value: 2.0)
    end)
  ].freeze

  def test_a_hole_carried_out_of_its_face_is_not_lost
    HOLE_LEAVING.flat_map { |c| c.fills.map { |fill| [c, fill] } }.each do |c, fill|
      model = HostModels.rectangle_with_hole(fill: fill)
      entities = model.active_entities
      c.dimensions.call(model, entities)
      before = HostModels.snapshot(model)
      faces = faces_of(model)
      label = "#{c.name}, #{fill ? 'filled' : 'open'}"
      assert_equal [16, "Error in creating face"], solve(model)[0, 2], label
      assert_empty HostModels.moves(before, model), label
      assert_equal faces, faces_of(model), label
      assert_equal 2, entities.faces.find { |f| f.material == "Wood" }.loops.length, label
    end
  end

  # Every dimension joins entities that stand, and its faces are watched again.
  def assert_dimensions_follow(model, label)
    store = model.dimension_store
    assert_equal store.ids, model.getConstraintsArrayForEntities(model.active_entities), label
    store.dimensions.flat_map(&:entities).grep(Sketchup::Face).each { |f| assert store.watched?(f), label }
  end

  # The face put back is the one the add-on's dimensions follow, as after a solved request.
  def test_the_link_follows_the_face_put_back
    model = square_with_hole
    model.active_entities.raise_on("add_face")
    assert_raises(Sketchup::Entities::InjectedFailure) { solve(model) }
    outer = model.active_entities.faces.find { |f| f.material == "Wood" }
    assert_equal 2, outer.loops.length
    assert_same outer, model.dimension_store[1].entity1
    assert model.dimension_store.watched?(outer)
    filling = model.active_entities.faces.find { |f| f.material == "Glass" }
    assert_equal %w[Glass Glass], [filling.material, filling.back_material]
  end

  # An open arc about the origin, radius 2, and a dimension that moves it: its radius (type 22)
  # or the length of the sector's edge to its start (type 21).
  def arc_model(segments, face, type, value)
    model = HostModels.open_arc(segments: segments, face: face)
    entities = model.active_entities
    entity = type == 22 ? entities.curves.first : entities.edge_between(pt(0, 0, 0), pt(2, 0, 0))
    model.dimension_store.add(type: type, entity1: entity, value: value)
    model.calls.clear
    model
  end

  # Each vertex's position by entityID, and each arc's centre, normal, x axis, radius, start
  # and end angle.
  def arc_state(model)
    entities = model.active_entities
    [entities.vertices.to_h { |v| [v.entityID, v.position.to_a] },
     entities.curves.map { |c| [*c.center.to_a, *c.normal.to_a, *c.xaxis.to_a, c.radius, c.start_angle, c.end_angle] }]
  end

  # A vertex on no arc exactly where it was; the arcs and their vertices to within the rounding
  # of the host's refit.
  def assert_arcs_back(before, model, label)
    vertices, arcs = arc_state(model)
    assert_equal before[0].keys.sort, vertices.keys.sort, label
    on_arc = model.active_entities.vertices.select { |v| v.edges.any?(&:curve) }.map(&:entityID)
    before[0].each do |id, was|
      if on_arc.include?(id)
        was.zip(vertices[id]) { |a, b| assert_in_delta a, b, 1e-9, "#{label}: vertex #{id} on the arc" }
      else
        assert_equal was, vertices[id], "#{label}: vertex #{id}"
      end
    end
    assert_equal before[1].length, arcs.length, label
    before[1].flatten.zip(arcs.flatten) { |a, b| assert_in_delta a, b, 1e-9, "#{label}: arc" }
  end

  # The host refits an open arc whenever only some of its vertices move: the put-back must leave
  # it on its old definition, not only its ends at their places.
  ArcCase = Struct.new(:name, :segments, :face, :type, :value, :failure, :outcome)
  RAISING = ->(m) { m.active_entities.raise_on("add_face") }
  REFUSING = ->(m) { m.refuse_loops = true }
  STATUS_16 = [16, "Error in creating face"].freeze
  INJECTED = Sketchup::Entities::InjectedFailure
  ARC_FAILURES = [
    ArcCase.new("four edges, radius 3, add_face raising", 4, :chord, 22, 3.0, RAISING, INJECTED),
    ArcCase.new("four edges, a radius no chord face fits", 4, :chord, 22, 0.0011, nil, STATUS_16),
    ArcCase.new("five edges, a radius no chord face fits", 5, :chord, 22, 0.0011, nil, STATUS_16),
    ArcCase.new("three edges, radius 3, every loop refused", 3, :chord, 22, 3.0, REFUSING, STATUS_16),
    ArcCase.new("two edges and a sector, radius 3, add_face raising", 2, :sector, 22, 3.0, RAISING, INJECTED),
    ArcCase.new("four edges and a sector, a radius no face fits", 4, :sector, 22, 0.0011, nil, STATUS_16),
    ArcCase.new("one edge and a sector, radius 3, every loop refused", 1, :sector, 22, 3.0, REFUSING, STATUS_16),
    ArcCase.new("one edge, a longer edge to its start, add_face raising", 1, :sector, 21, 3.0, RAISING, INJECTED),
    ArcCase.new("one edge, a longer edge to its start, every loop refused", 1, :sector, 21, 3.0, REFUSING, STATUS_16)
  ].freeze

  def test_a_failed_write_back_puts_an_open_arc_back
    ARC_FAILURES.each do |c|
      model = arc_model(c.segments, c.face, c.type, c.value)
      before = arc_state(model)
      c.failure&.call(model)
      if c.outcome.is_a?(Array)
        assert_equal c.outcome, solve(model)[0, 2], c.name
      else
        assert_raises(c.outcome, c.name) { solve(model) }
      end
      assert_arcs_back(before, model, c.name)
    end
  end

  class Injected < StandardError; end

  # Raises at the nth method of Ruby that the bundle calls during the request, counting from 1;
  # answers what the request ended with and how many such calls it made.
  def solve_raising_at(model, nth)
    calls = []
    trace = TracePoint.new(:call) do |t|
      next unless caller_locations(2, 1)[0]&.label&.end_with?("VRXStart")
      calls << t.method_id
      raise Injected, "call #{calls.length}" if calls.length == nth
    end
    outcome = begin
      trace.enable { solve(model)[0, 2] }
    rescue Injected
      :raised
    end
    [outcome, calls]
  end

  # A raise at each call of the write-back, from its first erasure on, leaves the arc as it was.
  def test_an_arc_is_put_back_wherever_the_write_back_stops
    [[4, :chord], [5, :chord], [2, :sector]].each do |segments, face|
      outcome, calls = solve_raising_at(arc_model(segments, face, 22, 3.0), 0)
      label = "#{segments} edges, #{face}"
      assert_equal [0, "QNT3D_OK"], outcome, label
      first = calls.index(:erase_entities) + 1
      (first..calls.length).each do |nth|
        model = arc_model(segments, face, 22, 3.0)
        before = arc_state(model)
        assert_equal :raised, solve_raising_at(model, nth)[0], "#{label}: call #{nth}"
        assert_arcs_back(before, model, "#{label}: call #{nth} (#{calls[nth - 1]})")
      end
    end
  end
end
