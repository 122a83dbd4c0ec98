require_relative "test_helper"

class PointTest < Minitest::Test
  include HostTestHelpers

  def test_equality_allows_the_length_tolerance
    assert_equal pt(1, 2, 3), pt(1.0009, 2, 3)
    refute_equal pt(1, 2, 3), pt(1.0011, 2, 3)
    refute_equal pt(0, 0, 0), vec(0, 0, 0)
  end

  def test_difference_and_sum_give_vectors_and_points
    d = pt(4, 6, 8) - pt(1, 2, 3)
    assert_kind_of Geom::Vector3d, d
    assert_equal [3.0, 4.0, 5.0], d.to_a
    moved = pt(1, 2, 3) + vec(1, 1, 1)
    assert_kind_of Geom::Point3d, moved
    assert_equal [2.0, 3.0, 4.0], moved.to_a
    assert_equal [0.0, 1.0, 2.0], (pt(1, 2, 3) - vec(1, 1, 1)).to_a
    assert_equal [3.0, 4.0, 5.0], pt(1, 2, 3).vector_to(pt(4, 6, 8)).to_a
  end

  def test_coordinates_are_floats
    p = pt(1, 2, 3)
    assert_equal [Float, Float, Float], [p.x.class, p.y.class, p.z.class]
  end

  def test_linear_combination
    mid = Geom::Point3d.linear_combination(0.5, pt(0, 0, 0), 0.5, pt(4, 2, 1))
    assert_equal [2.0, 1.0, 0.5], mid.to_a
  end

  def test_projections_take_either_form_of_line_and_plane
    p = pt(1, 5, 7)
    assert_point pt(1, 0, 0), p.project_to_line([pt(0, 0, 0), pt(3, 0, 0)])
    assert_point pt(1, 0, 0), p.project_to_line([pt(0, 0, 0), vec(2, 0, 0)])
    assert_point pt(1, 5, 2), p.project_to_plane([pt(0, 0, 2), vec(0, 0, 3)])
    assert_point pt(1, 5, 2), p.project_to_plane([0, 0, 1, -2])
    assert pt(5, 0.0005, 0).on_line?([pt(0, 0, 0), pt(1, 0, 0)])
    refute pt(5, 0.002, 0).on_line?([pt(0, 0, 0), pt(1, 0, 0)])
  end
end

class VectorTest < Minitest::Test
  include HostTestHelpers

  def test_star_is_the_cross_product_and_percent_the_dot_product
    assert_equal [0.0, 0.0, 1.0], (vec(1, 0, 0) * vec(0, 1, 0)).to_a
    assert_equal [0.0, 0.0, -1.0], (vec(0, 1, 0) * vec(1, 0, 0)).to_a
    assert_equal 32.0, vec(1, 2, 3) % vec(4, 5, 6)
    assert_equal [2.0, 4.0, 6.0], (vec(1, 2, 3) * 2).to_a
  end

  def test_length_setter_keeps_the_direction
    v = vec(3, 0, 4)
    v.length = 10
    assert_equal [6.0, 0.0, 8.0], v.to_a
    assert_in_delta 10.0, v.length, 1e-12
    assert_raises(ArgumentError) { vec(0, 0, 0).length = 1 }
  end

  def test_angle_between_and_parallel
    assert_in_delta Math::PI / 2, vec(1, 0, 0).angle_between(vec(0, 2, 0)), 1e-12
    assert_in_delta Math::PI, vec(1, 0, 0).angle_between(vec(-1, 0, 0)), 1e-12
    assert_equal 0.0, vec(0, 0, 0).angle_between(vec(1, 0, 0))
    assert vec(0, 0, 1).parallel?(vec(0, 0, -5))
    assert vec(0, 0, 1).parallel?(vec(0.000001, 0, 1))
    refute vec(0, 0, 1).parallel?(vec(0.001, 0, 1))
    refute vec(0, 0, 0).parallel?(vec(0, 0, 1))
  end
end

class TransformationTest < Minitest::Test
  include HostTestHelpers

  def test_sixteen_values_in_column_order_with_the_translation_last
    # rows (0 -1 0 | 5), (1 0 0 | 6), (0 0 1 | 7): a quarter turn about z, then a shift
    values = [0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1]
    t = Geom::Transformation.new(values)
    assert_equal values.map(&:to_f), t.to_a
    assert_equal 16, t.to_a.length
    assert_point pt(5, 7, 7), t * pt(1, 0, 0)
    assert_point vec(0, 1, 0), t * vec(1, 0, 0)
  end

  def test_identity_translation_rotation_and_scaling
    assert_equal Geom::Transformation::IDENTITY, Geom::Transformation.new.to_a
    t = Geom::Transformation.translation(vec(1, 2, 3))
    assert_equal [1.0, 2.0, 3.0], t.to_a[12, 3]
    r = Geom::Transformation.rotation(pt(1, 0, 0), vec(0, 0, 1), Math::PI / 2)
    assert_point pt(1, 1, 0), r * pt(2, 0, 0)
    assert_point pt(1, 0, 5), r * pt(1, 0, 5)
    s = Geom::Transformation.scaling(pt(1, 1, 1), 3)
    assert_point pt(4, 1, 1), s * pt(2, 1, 1)
    assert_point pt(5, 3, 4), (t * s) * pt(2, 1, 1)
  end

  def test_a_transformation_needs_sixteen_values
    assert_raises(ArgumentError) { Geom::Transformation.new([1, 2, 3]) }
  end
end

class LengthTest < Minitest::Test
  Case = Struct.new(:value, :zero, :positive)
  CASES = [Case.new(0.0, true, false), Case.new(-0.5, false, false), Case.new(0.5, false, true),
           Case.new(0.0009, true, false), Case.new(-0.0009, true, false),
           Case.new(0.0011, false, true)].freeze

  def test_zero_and_positive_lengths_allow_the_tolerance
    CASES.each do |c|
      assert_equal c.zero, c.value.to_l == 0, "#{c.value} == 0"
      assert_equal c.positive, c.value.to_l > 0, "#{c.value} > 0"
    end
    assert_kind_of Length, 2.to_l
    assert_equal 2.5, 2.5.to_l.to_f
  end
end
