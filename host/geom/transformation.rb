require_relative "point3d"

module Geom
  # An affine map held as 16 values in column order: entry 4c + r is row r of column c, the
  # translation sits in entries 12 to 14 and entry 15 is 1.
  class Transformation
    IDENTITY = [1.0, 0.0, 0.0, 0.0,
                0.0, 1.0, 0.0, 0.0,
                0.0, 0.0, 1.0, 0.0,
                0.0, 0.0, 0.0, 1.0].freeze

    def self.translation(vector)
      values = IDENTITY.dup
      values[12] = vector.x.to_f
      values[13] = vector.y.to_f
      values[14] = vector.z.to_f
      new(values)
    end

    # Right-handed turn by angle radians about the axis through point.
    def self.rotation(point, axis, angle)
      u = axis.normalize
      c = Math.cos(angle.to_f)
      s = Math.sin(angle.to_f)
      t = 1.0 - c
      rows = [[t * u.x * u.x + c, t * u.x * u.y - s * u.z, t * u.x * u.z + s * u.y],
              [t * u.x * u.y + s * u.z, t * u.y * u.y + c, t * u.y * u.z - s * u.x],
              [t * u.x * u.z - s * u.y, t * u.y * u.z + s * u.x, t * u.z * u.z + c]]
      about(point, rows)
    end

    # Uniform scaling by factor about point.
    def self.scaling(point, factor)
      f = factor.to_f
      about(point, [[f, 0.0, 0.0], [0.0, f, 0.0], [0.0, 0.0, f]])
    end

    # The linear map rows applied about a fixed point: x -> point + rows (x - point).
    def self.about(point, rows)
      values = IDENTITY.dup
      3.times do |r|
        3.times { |c| values[4 * c + r] = rows[r][c] }
        moved = rows[r][0] * point.x + rows[r][1] * point.y + rows[r][2] * point.z
        values[12 + r] = [point.x, point.y, point.z][r] - moved
      end
      new(values)
    end

    # No argument: the identity; otherwise 16 numbers.
    def initialize(values = IDENTITY)
      values = values.to_a if values.is_a?(Transformation)
      unless values.is_a?(Array) && values.length == 16
        raise ArgumentError, "a transformation needs 16 values"
      end
      @values = values.map { |v| Float(v) }
    end

    def to_a
      @values.dup
    end

    def identity?
      @values.each_with_index.all? { |v, i| (v - IDENTITY[i]).abs < 1.0e-12 }
    end

    def origin
      Point3d.new(@values[12], @values[13], @values[14])
    end

    # Applies to a point (with translation), a vector (without), or composes (self after other).
    def *(other)
      case other
      when Point3d
        Point3d.new(*apply(other.to_a, 1.0))
      when Vector3d
        Vector3d.new(*apply(other.to_a, 0.0))
      when Transformation
        compose(other)
      else
        raise ArgumentError, "cannot transform #{other.class}"
      end
    end

    def inspect
      "Transformation#{@values}"
    end

    private

    def apply(xyz, w)
      (0..2).map do |r|
        @values[r] * xyz[0] + @values[4 + r] * xyz[1] + @values[8 + r] * xyz[2] +
          @values[12 + r] * w
      end
    end

    def compose(other)
      a = @values
      b = other.to_a
      values = Array.new(16, 0.0)
      4.times do |c|
        4.times do |r|
          values[4 * c + r] = (0..3).sum { |k| a[4 * k + r] * b[4 * c + k] }
        end
      end
      Transformation.new(values)
    end
  end
end
