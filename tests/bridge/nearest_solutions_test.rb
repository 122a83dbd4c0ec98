require_relative "bridge_helper"

# A changed dimension moves the model no farther than the nearest solution of its dimensions
# needs, and the vertices of a fixed edge or face stay where no dimension moves them. Each case
# gives the largest vertex move of a solution that is easy to name (one face turned about the
# hinge, one leg turned about the corner); the request may find a nearer one.
class NearestSolutionsTest < Minitest::Test
  include BridgeHelpers

  SLACK = 0.01

  # Two 2 x 2 faces in z = 0 that share the edge along the y axis.
  def hinge(fixed:)
    model = Sketchup::Model.new("hinge")
    entities = model.active_entities
    a = entities.add_face(pt(0, 0, 0), pt(2, 0, 0), pt(2, 2, 0), pt(0, 2, 0))
    b = entities.add_face(pt(0, 0, 0), pt(0, 2, 0), pt(-2, 2, 0), pt(-2, 0, 0))
    model.dimension_store.add(type: 20, entity1: a) if fixed
    model.dimension_store.add(type: 60, entity1: a, entity2: b, value: 60.0)
    model.calls.clear
    [model, a]
  end

  # The right triangle (0,0,0) (4,0,0) (0,3,0) with a planar angle of 60 degrees between its legs.
  def triangle(fixed_leg:)
    model = Sketchup::Model.new("triangle")
    entities = model.active_entities
    entities.add_face(pt(0, 0, 0), pt(4, 0, 0), pt(0, 3, 0))
    long = entities.edge_between(pt(0, 0, 0), pt(4, 0, 0))
    short = entities.edge_between(pt(0, 0, 0), pt(0, 3, 0))
    model.dimension_store.add(type: 20, entity1: long) if fixed_leg
    model.dimension_store.add(type: 54, entity1: long, entity2: short, value: 60.0)
    model.calls.clear
    [model, long]
  end

  # The largest move of a vertex in the solved request.
  def largest_move(model)
    before = HostModels.snapshot(model)
    solved(model)
    moves = HostModels.moves(before, model)
    moves.each { |_id, _old, now| refute_nil now, "no vertex is erased" }
    moves.map { |_id, old, now| (now - old).length }.max || 0.0
  end

  def unit_normal(face)
    corners = face.vertices.map(&:position)
    n = (corners[1] - corners[0]) * (corners[2] - corners[0])
    n.length = 1.0
    n
  end

  # The angle between two lines along u and v, whatever way they point.
  def angle_between(u, v)
    a = Math.acos([[(u % v) / (u.length * v.length), 1.0].min, -1.0].max)
    [a, Math::PI - a].min
  end

  def test_a_face_turns_about_the_hinge_and_the_fixed_face_stays
    model, fixed = hinge(fixed: true)
    corners = fixed.vertices.map { |v| [v, v.position] }
    assert_operator largest_move(model), :<=, 2.0 + SLACK
    corners.each { |v, at| assert_in_delta 0.0, (v.position - at).length, 1e-6, "fixed face corner #{at}" }
    faces = model.active_entities.faces
    assert_equal 2, faces.length
    assert_in_delta Math::PI / 3, angle_between(*faces.map { |f| unit_normal(f) }), 1e-4
  end

  def test_a_hinge_with_nothing_fixed_moves_no_farther_than_one_face_turned
    model, = hinge(fixed: false)
    assert_operator largest_move(model), :<=, 2.0 + SLACK
  end

  # The short leg turned by 30 degrees about the corner moves (0,3,0) by 2 x 3 sin(15 degrees).
  def test_a_planar_angle_moves_no_farther_than_the_short_leg_turned
    [false, true].each do |fixed_leg|
      model, long = triangle(fixed_leg: fixed_leg)
      ends = [long.start, long.end].map { |v| [v, v.position] }
      assert_operator largest_move(model), :<=, 2.0 * 3.0 * Math.sin(Math::PI / 12) + SLACK, "fixed leg #{fixed_leg}"
      ends.each { |v, at| assert_in_delta 0.0, (v.position - at).length, 1e-6, "fixed leg end #{at}" } if fixed_leg
      next unless fixed_leg

      legs = model.active_entities.edges.select { |e| [e.start, e.end].any? { |v| v.position == pt(0, 0, 0) } }
      assert_equal 2, legs.length
      assert_in_delta Math::PI / 3, angle_between(*legs.map { |e| e.end.position - e.start.position }), 1e-4
    end
  end

  # A length dimension on an edge of a fixed face moves that edge's ends along the face; the
  # face's other vertex, which no distance measures, stays.
  def test_a_fixed_face_keeps_the_vertex_that_no_distance_measures
    model = Sketchup::Model.new("fixed")
    entities = model.active_entities
    face = entities.add_face(pt(0, 0, 0), pt(4, 0, 0), pt(0, 3, 0))
    edge = entities.edge_between(pt(0, 0, 0), pt(4, 0, 0))
    model.dimension_store.add(type: 20, entity1: face)
    model.dimension_store.add(type: 21, entity1: edge, value: 2.0)
    apex = entities.vertex_at(pt(0, 3, 0))
    solved(model)
    assert_equal [0.0, 3.0, 0.0], apex.position.to_a
    assert_in_delta 2.0, edge.length, 1e-8
    model.active_entities.vertices.each { |v| assert_in_delta 0.0, v.position.z, 1e-9 }
  end

  # A fixed side face keeps an edge of the bottom and one of the top, so the distance between
  # them cannot change: the request is not solved and no vertex moves, wherever the box is.
  def test_a_face_distance_that_a_fixed_face_forbids_is_not_solved_anywhere
    [[0.0, 0.0, 0.0], [-1.22, -0.612, 2.332]].each do |origin|
      model = HostModels.box(size: [1.821, 4.156, 3.332], origin: origin)
      bottom, top, _front, _back, _left, right = model.active_entities.faces
      model.dimension_store.add(type: 20, entity1: right)
      model.dimension_store.add(type: 59, entity1: bottom, entity2: top, value: 3.554054878144716)
      before = model.active_entities.vertices.map { |v| v.position.to_a }
      assert_equal [5, "QNT3D_NOT_SOLVED"], solve(model)[0, 2], origin.inspect
      assert_equal before, model.active_entities.vertices.map { |v| v.position.to_a }, origin.inspect
    end
  end

  # An angle between two edges of a fixed face turns them in the face: their vertices may move,
  # the face's vertex on neither edge stays.
  def test_an_angle_turns_the_edges_of_a_fixed_face
    model = Sketchup::Model.new("square")
    entities = model.active_entities
    face = entities.add_face(pt(0, 0, 0), pt(2, 0, 0), pt(2, 2, 0), pt(0, 2, 0))
    along_x = entities.edge_between(pt(0, 0, 0), pt(2, 0, 0))
    along_y = entities.edge_between(pt(0, 0, 0), pt(0, 2, 0))
    model.dimension_store.add(type: 20, entity1: face)
    model.dimension_store.add(type: 54, entity1: along_x, entity2: along_y, value: 80.0)
    far = entities.vertex_at(pt(2, 2, 0))
    solved(model)
    assert_equal [2.0, 2.0, 0.0], far.position.to_a
    assert_in_delta 80.0 * Math::PI / 180.0,
                    angle_between(along_x.end.position - along_x.start.position,
                                  along_y.end.position - along_y.start.position), 1e-4
    model.active_entities.vertices.each { |v| assert_in_delta 0.0, v.position.z, 1e-9 }
  end
end
