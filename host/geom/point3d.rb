require_relative "../length"
require_relative "triple"
require_relative "vector3d"

module Geom
  # A position of three Float coordinates. Equality allows the modeller's length tolerance.
  # A line is given as [point, direction] or [point, point], a plane as [point, normal] or as
  # the four coefficients [a, b, c, d] of ax + by + cz + d = 0.
  class Point3d
    include Triple

    def self.linear_combination(weight1, point1, weight2, point2)
      w1 = weight1.to_f
      w2 = weight2.to_f
      new(w1 * point1.x + w2 * point2.x,
          w1 * point1.y + w2 * point2.y,
          w1 * point1.z + w2 * point2.z)
    end

    # Point minus point is a vector; point minus vector is a point.
    def -(other)
      return Point3d.new(@x - other.x, @y - other.y, @z - other.z) if other.is_a?(Vector3d)
      Vector3d.new(@x - other.x, @y - other.y, @z - other.z)
    end

    def +(other)
      Point3d.new(@x + other.x, @y + other.y, @z + other.z)
    end

    def vector_to(other)
      other - self
    end

    def distance(other)
      (other - self).length
    end

    def ==(other)
      other.is_a?(Point3d) && distance(other) < Length::TOLERANCE
    end

    def offset(vector, distance = nil)
      return self + vector if distance.nil?
      direction = vector.normalize
      self + direction * distance
    end

    def project_to_line(line)
      origin, direction = Point3d.line_parts(line)
      unit = direction.normalize
      origin + unit * ((self - origin) % unit)
    end

    def distance_to_line(line)
      distance(project_to_line(line))
    end

    def on_line?(line)
      distance_to_line(line) < Length::TOLERANCE
    end

    def project_to_plane(plane)
      origin, normal = Point3d.plane_parts(plane)
      unit = normal.normalize
      self - unit * ((self - origin) % unit)
    end

    def distance_to_plane(plane)
      distance(project_to_plane(plane))
    end

    def on_plane?(plane)
      distance_to_plane(plane) < Length::TOLERANCE
    end

    def inspect
      "Point3d#{self}"
    end

    def self.line_parts(line)
      origin, second = line
      direction = second.is_a?(Point3d) ? second - origin : second
      [origin, direction]
    end

    def self.plane_parts(plane)
      if plane.length == 4
        a, b, c, d = plane.map(&:to_f)
        normal = Vector3d.new(a, b, c)
        scale = -d / (normal % normal)
        return [Point3d.new(a * scale, b * scale, c * scale), normal]
      end
      plane
    end
  end
end
