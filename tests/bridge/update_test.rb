require_relative "bridge_helper"

# What a solved request does to the model: vertices at their solved points, changed faces
# rebuilt with their holes, materials and links, the add-on told in order.
class UpdateTest < Minitest::Test
  include BridgeHelpers

  # The calls of the write-back that change the model or reach the add-on, from the first
  # erasure on.
  WRITE_BACK = %w[removeEntityFromObserveErasing erase_entities transform_entities add_face
                  addEntityToObserveErasing material= back_material= replaceEntityInConstraints reverse!].freeze

  def write_back_calls(model)
    names = model.calls.names.select { |n| WRITE_BACK.include?(n) }
    names.chunk_while { |a, b| a == b && a == "transform_entities" }.map(&:first)
  end

  def test_an_edge_length_moves_the_free_vertex_onto_its_length
    [3.0, 5.0, 0.5].each do |length|
      model = Sketchup::Model.new("line")
      edge = model.active_entities.add_line(pt(0, 0, 0), pt(3, 0, 0))
      model.dimension_store.add(type: 20, entity1: edge.start)
      model.dimension_store.add(type: 21, entity1: edge, value: length)
      solved(model)
      assert_equal [0.0, 0.0, 0.0], edge.start.position.to_a
      x, y, z = edge.end.position.to_a
      assert_in_delta length, x, 1e-8
      assert_equal [0.0, 0.0], [y, z]
      assert_equal(length == 3.0 ? 0 : 1, model.calls.count_of("transform_entities"), "length #{length}")
    end
  end

  # Only true keeps a vertex for its curve to move: any other answer, nil included, moves it.
  def test_a_vertex_moves_unless_it_answers_true_to_on_curve
    [false, nil, 1, "no"].each do |answer|
      model = box_with_length
      edge = model.active_entities.edge_between(pt(0, 0, 0), pt(4, 0, 0))
      model.active_entities.vertices.each { |v| v.force_answer("onCurve?", answer) }
      solved(model)
      assert_in_delta 2.0, edge.length, 1e-9, answer.inspect
      assert_equal 6, model.active_entities.faces.size, answer.inspect
    end
  end

  def test_a_triangle_is_rebuilt_with_its_materials_attributes_and_link_in_order
    model = HostModels.triangle_with_materials
    old = model.active_entities.faces.first
    model.dimension_store[2].value = 2.0
    solved(model)
    faces = model.active_entities.faces
    assert_equal 1, faces.length
    face = faces.first
    refute old.valid?
    assert_equal %w[Red Blue], [face.material, face.back_material]
    assert_equal 1, face.get_attribute("VRXGUIAttributes", "Varimet", nil)
    assert_equal "T1", face.get_attribute("VRXTestAttributes", "entityID", nil)
    assert_same face, model.dimension_store[1].entity1, "the fixation follows the rebuilt face"
    assert_equal [1, 2], model.getConstraintsArrayForEntities(model.active_entities)
    # The fixed face's third vertex, which the length does not measure, stays; the measured edge
    # takes its length between the other two edges.
    assert_in_delta 2.0, model.dimension_store[2].entity1.length, 1e-8
    assert_equal [0.0, 3.0, 0.0], model.active_entities.vertex_at(pt(0, 3, 0)).position.to_a
    assert_equal %w[removeEntityFromObserveErasing erase_entities transform_entities add_face
                    addEntityToObserveErasing material= back_material= replaceEntityInConstraints],
                 write_back_calls(model)
    assert_equal [[old], [face]], %w[removeEntityFromObserveErasing addEntityToObserveErasing].map { |n|
      model.calls.named(n).first.args
    }
  end

  def test_a_face_with_a_hole_keeps_its_hole_and_its_filling_face
    [true, false].each do |fill|
      model = HostModels.rectangle_with_hole(fill: fill)
      entities = model.active_entities
      filling = entities.faces[1] if fill
      model.dimension_store.add(type: 21, entity1: entities.edge_between(pt(0, 0, 0), pt(10, 0, 0)), value: 12.0)
      solved(model)
      outer = entities.faces.find { |f| f.material == "Wood" }
      refute_nil outer
      assert_equal 2, outer.loops.length, "fill #{fill}"
      hole = outer.loops.reject(&:outer?).first.vertices.map { |v| v.position.to_a }
      assert_equal [[3.0, 3.0, 0.0], [3.0, 7.0, 0.0], [7.0, 3.0, 0.0], [7.0, 7.0, 0.0]], hole.sort
      assert_in_delta 12.0, outer.outer_loop.vertices.map { |v| v.position.x }.minmax.reduce(:-).abs, 1e-8
      if fill
        assert_equal 2, entities.faces.length
        assert filling.valid?, "the filling face stands"
        assert_equal %w[Glass Glass], [filling.material, filling.back_material]
      else
        assert_equal [outer], entities.faces
      end
    end
  end

  # A plate of holes 1 x 1 along x, every other unit, with the plate's first corner fixed and its
  # length along x changed by half a unit.
  def plate_with_holes(count)
    model = Sketchup::Model.new("plate")
    entities = model.active_entities
    width = 2.0 * count + 1
    entities.add_face(pt(0, 0, 0), pt(width, 0, 0), pt(width, 3, 0), pt(0, 3, 0))
    count.times do |i|
      x = 2.0 * i + 1
      entities.erase_entities(entities.add_face(pt(x, 1, 0), pt(x + 1, 1, 0), pt(x + 1, 2, 0), pt(x, 2, 0)))
    end
    model.dimension_store.add(type: 20, entity1: entities.vertex_at(pt(0, 0, 0)))
    edge = entities.edge_between(pt(0, 0, 0), pt(width, 0, 0))
    model.dimension_store.add(type: 21, entity1: edge, value: width + 0.5)
    model
  end

  # Each hole made again is found among its face's loops without reading every loop: the reads
  # the bundle makes of the loops' vertices grow with the holes, not with their square.
  def test_the_holes_of_a_rebuilt_face_are_found_in_time_linear_in_their_number
    [10, 40, 80].each do |count|
      model = plate_with_holes(count)
      reads = 0
      counter = TracePoint.new(:call) do |tp|
        next unless tp.defined_class == Sketchup::Loop && tp.method_id == :vertices

        reads += 1 if caller_locations(2, 1).first&.label == "VRXStart"
      end
      counter.enable { solved(model) }
      face = model.active_entities.faces.first
      assert_equal count + 1, face.loops.length, "#{count} holes"
      assert_operator reads, :<=, 3 * (count + 1), "#{count} holes"
    end
  end

  # The write-back puts back what it changed: every vertex at its place, every face standing.
  def test_a_face_that_cannot_be_rebuilt_leaves_the_model_as_it_was_and_reports_16
    model = box_with_length(2.0)
    before = HostModels.snapshot(model)
    refusals = 1
    Array.class_eval do
      alias_method :uniq_VRX_before_test, :uniq_VRX
      define_method(:uniq_VRX) do
        next nil if (refusals -= 1).zero?

        uniq_VRX_before_test
      end
    end
    begin
      result = solve(model)
    ensure
      Array.class_eval do
        alias_method :uniq_VRX, :uniq_VRX_before_test
        remove_method :uniq_VRX_before_test
      end
    end
    assert_equal [16, "Error in creating face"], result[0, 2]
    refute_includes step_names(result), " Update "
    # Both ends move, so all six faces are recorded; the refused first one is made again once
    # its vertices are back.
    assert_equal 6, model.calls.count_of("removeEntityFromObserveErasing")
    assert_empty HostModels.moves(before, model)
    assert_equal 6, model.active_entities.faces.length
    assert_equal 6, model.calls.count_of("addEntityToObserveErasing")
  end

  def test_a_failed_solve_leaves_every_vertex_where_it_was
    model = Sketchup::Model.new("line")
    edge = model.active_entities.add_line(pt(0, 0, 0), pt(3, 0, 0))
    model.dimension_store.add(type: 21, entity1: edge, value: 2.0)
    model.dimension_store.add(type: 53, entity1: edge.start, entity2: edge.end, value: 5.0)
    before = HostModels.snapshot(model)
    result = solve(model)
    refute_equal 0, result[0]
    assert_empty HostModels.moves(before, model)
    refute_includes model.calls.names, "transform_entities"
    refute_includes model.calls.names, "erase_entities"
  end
end
