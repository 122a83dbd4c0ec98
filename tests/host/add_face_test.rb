require_relative "test_helper"

class AddFaceTest < Minitest::Test
  include HostTestHelpers

  def setup
    @model = Sketchup::Model.new("faces")
    @entities = @model.active_entities
  end

  Case = Struct.new(:corners, :normal)
  NORMAL_CASES = [
    Case.new([[0, 0, 0], [1, 0, 0], [0, 1, 0]], [0, 0, 1]),
    Case.new([[0, 0, 0], [0, 1, 0], [1, 0, 0]], [0, 0, -1]),
    Case.new([[0, 0, 0], [0, 0, 1], [0, 1, 1], [0, 1, 0]], [-1, 0, 0]),
    Case.new([[0, 0, 2], [4, 0, 2], [4, 3, 2], [2, 1, 2], [0, 3, 2]], [0, 0, 1])
  ].freeze

  def test_the_normal_follows_the_order_of_the_vertices
    NORMAL_CASES.each do |c|
      model = Sketchup::Model.new
      face = model.active_entities.add_face(c.corners.map { |xyz| pt(*xyz) })
      assert_point vec(*c.normal), face.normal
      assert_equal c.corners.length, face.vertices.length
      assert_point pt(*c.corners.first), face.vertices.first.position
    end
  end

  def test_reuses_vertices_and_edges_and_gives_back_an_existing_face
    first = @entities.add_face(pt(0, 0, 0), pt(1, 0, 0), pt(1, 1, 0), pt(0, 1, 0))
    second = @entities.add_face(pt(1, 0, 0), pt(2, 0, 0), pt(2, 1, 0), pt(1, 1, 0))
    assert_equal 7, @entities.edges.length, "the shared edge is reused"
    assert_equal 6, @entities.vertices.length
    shared = @entities.edge_between(pt(1, 0, 0), pt(1, 1, 0))
    assert_equal [first, second], shared.faces
    assert_equal first, shared.common_face(@entities.edge_between(pt(0, 0, 0), pt(1, 0, 0)))
    again = @entities.add_face(first.outer_loop.vertices.rotate(2).reverse)
    assert_same first, again
    assert_equal 9, @entities.length
  end

  def test_mixed_vertices_and_points
    a = @entities.add_line(pt(0, 0, 0), pt(5, 0, 0))
    face = @entities.add_face([a.start, a.end, pt(0, 5, 0.0004)])
    assert_same a, face.edges.first
    assert_equal 3, @entities.vertices.length
  end

  def test_unusable_outlines_give_nil_and_change_nothing
    [[pt(0, 0, 0), pt(1, 0, 0)],
     [pt(0, 0, 0), pt(1, 0, 0), pt(2, 0, 0)],
     [pt(0, 0, 0), pt(1, 0, 0), pt(1, 0, 0), pt(0, 1, 0)],
     [pt(0, 0, 0), pt(1, 0, 0), pt(1, 1, 0), pt(0, 1, 0.5)]].each do |corners|
      assert_nil @entities.add_face(corners)
    end
    assert_equal 0, @entities.length
    assert_equal 4, @model.calls.count_of("add_face")
  end

  def test_a_face_drawn_inside_another_becomes_its_hole
    outer = @entities.add_face(pt(0, 0, 0), pt(10, 0, 0), pt(10, 10, 0), pt(0, 10, 0))
    inner = @entities.add_face(pt(3, 3, 0), pt(7, 3, 0), pt(7, 7, 0), pt(3, 7, 0))
    assert_equal [true, false], outer.loops.map(&:outer?)
    assert_equal inner.outer_loop.vertices, outer.loops[1].vertices
    assert_equal 84.0, outer.area
    assert_equal Sketchup::Face::POINT_OUTSIDE, outer.classify_point(pt(5, 5, 0))
    assert_equal Sketchup::Face::POINT_INSIDE, inner.classify_point(pt(5, 5, 0))
    assert_includes inner.vertices.first.faces, outer
    away = @entities.add_face(pt(3, 3, 1), pt(7, 3, 1), pt(7, 7, 1))
    assert_equal 1, away.loops.length
    assert_equal 2, outer.loops.length, "a face off the plane is no hole"
  end

  def test_a_face_drawn_around_faces_gets_their_outlines_as_holes
    inner = @entities.add_face(pt(3, 3, 0), pt(7, 3, 0), pt(7, 7, 0), pt(3, 7, 0))
    outer = @entities.add_face(pt(0, 0, 0), pt(10, 0, 0), pt(10, 10, 0), pt(0, 10, 0))
    assert_equal 2, outer.loops.length
    assert_equal inner.outer_loop.edge_set, outer.loops[1].edge_set
    assert_same inner, @entities.add_face(inner.outer_loop.vertices),
                "re-adding the hole gives the filling face"
  end

  def test_refilling_an_open_hole_makes_a_new_face_and_no_second_hole
    model = HostModels.rectangle_with_hole(fill: false)
    entities = model.active_entities
    outer = entities.faces.first
    hole = outer.loops[1].vertices
    refill = entities.add_face(hole)
    refute_same outer, refill
    assert_equal 2, outer.loops.length
    entities.erase_entities(refill)
    assert_equal 2, outer.loops.length, "erasing the refill leaves the hole open"
  end

  def test_classify_point
    face = @entities.add_face(pt(0, 0, 0), pt(4, 0, 0), pt(4, 4, 0), pt(0, 4, 0))
    codes = { pt(1, 1, 0) => 1, pt(0, 0, 0) => 2, pt(2, 0, 0) => 4, pt(5, 1, 0) => 8, pt(1, 1, 1) => 16 }
    codes.each do |p, code|
      assert_equal code, face.classify_point(p), p.to_s
    end
  end

  def test_reverse_turns_every_loop_and_keeps_materials
    model = HostModels.rectangle_with_hole
    outer = model.active_entities.faces.first
    hole_before = outer.loops[1].vertices
    outer.reverse!
    assert_point vec(0, 0, -1), outer.normal
    assert_equal hole_before.first, outer.loops[1].vertices.first
    assert_equal hole_before[1], outer.loops[1].vertices.last
    assert_equal "Wood", outer.material
    assert_equal 1, model.calls.count_of("reverse!")
  end
end
