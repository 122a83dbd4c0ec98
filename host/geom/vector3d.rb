require_relative "../length"
require_relative "triple"

module Geom
  # A direction or displacement of three Float coordinates. `*` is the cross product (or a scaling
  # by a number), `%` the dot product; `length=` is the only mutator.
  class Vector3d
    # Two directions closer than this angle (radians) are parallel.
    ANGLE_TOLERANCE = 1.0e-5

    include Triple

    def +(other)
      Vector3d.new(@x + other.x, @y + other.y, @z + other.z)
    end

    def -(other)
      Vector3d.new(@x - other.x, @y - other.y, @z - other.z)
    end

    def -@
      Vector3d.new(-@x, -@y, -@z)
    end

    def reverse
      -self
    end

    def *(other)
      if other.is_a?(Numeric)
        f = other.to_f
        return Vector3d.new(@x * f, @y * f, @z * f)
      end
      Vector3d.new(@y * other.z - @z * other.y,
                   @z * other.x - @x * other.z,
                   @x * other.y - @y * other.x)
    end

    def %(other)
      @x * other.x + @y * other.y + @z * other.z
    end

    def dot(other)
      self % other
    end

    def length
      Math.sqrt(self % self)
    end

    # Raises on a null vector: it has no direction to keep.
    def length=(value)
      current = length
      raise ArgumentError, "a null vector has no direction to scale" if current.zero?
      f = value.to_f / current
      @x *= f
      @y *= f
      @z *= f
    end

    def valid?
      !length.zero?
    end

    def normalize
      current = length
      raise ArgumentError, "a null vector has no direction" if current.zero?
      Vector3d.new(@x / current, @y / current, @z / current)
    end

    # Angle in [0, pi]; 0.0 when either vector is null.
    def angle_between(other)
      la = length
      lb = other.length
      return 0.0 if la.zero? || lb.zero?
      Math.atan2((self * other).length, self % other)
    end

    # Same or opposite direction; a null vector is parallel to nothing.
    def parallel?(other)
      la = length
      lb = other.length
      return false if la.zero? || lb.zero?
      (self * other).length <= Math.sin(ANGLE_TOLERANCE) * la * lb
    end

    def samedirection?(other)
      parallel?(other) && (self % other) > 0.0
    end

    def ==(other)
      other.is_a?(Vector3d) && (self - other).length < Length::TOLERANCE
    end

    def inspect
      "Vector3d#{self}"
    end
  end
end
