require_relative "point3d"

module Geom
  # A closed planar outline of points, used by faces for their normal and for locating points.
  class Polygon
    attr_reader :points

    def initialize(points)
      @points = points
    end

    # Newell's normal: follows the order of the points (counter-clockwise seen from its tip).
    # Its length is twice the enclosed area; null for a degenerate outline.
    def area_normal
      nx = ny = nz = 0.0
      @points.each_with_index do |p, i|
        q = @points[(i + 1) % @points.length]
        nx += (p.y - q.y) * (p.z + q.z)
        ny += (p.z - q.z) * (p.x + q.x)
        nz += (p.x - q.x) * (p.y + q.y)
      end
      Vector3d.new(nx, ny, nz)
    end

    def area
      area_normal.length / 2.0
    end

    def normal
      area_normal.normalize
    end

    def degenerate?
      area_normal.length < Length::TOLERANCE * Length::TOLERANCE
    end

    def plane
      [@points.first, normal]
    end

    def planar?
      return false if degenerate?
      @points.all? { |p| p.on_plane?(plane) }
    end

    def on_boundary?(point)
      @points.each_with_index.any? do |p, i|
        segment_distance(point, p, @points[(i + 1) % @points.length]) < Length::TOLERANCE
      end
    end

    def on_vertex?(point)
      @points.any? { |p| p == point }
    end

    # Even-odd test in the plane, after dropping the normal's largest coordinate.
    def encloses?(point)
      n = area_normal.to_a.map(&:abs)
      drop = n.index(n.max)
      keep = [0, 1, 2] - [drop]
      u, v = keep
      pu = point.to_a[u]
      pv = point.to_a[v]
      inside = false
      @points.each_with_index do |a, i|
        b = @points[(i + 1) % @points.length]
        au, av = a.to_a.values_at(u, v)
        bu, bv = b.to_a.values_at(u, v)
        next if (av > pv) == (bv > pv)
        cross_u = au + (pv - av) * (bu - au) / (bv - av)
        inside = !inside if pu < cross_u
      end
      inside
    end

    # Strictly inside: enclosed and not on the outline.
    def strictly_encloses?(point)
      !on_boundary?(point) && encloses?(point)
    end

    private

    def segment_distance(point, a, b)
      ab = b - a
      len2 = ab % ab
      return point.distance(a) if len2.zero?
      t = ((point - a) % ab) / len2
      t = t.clamp(0.0, 1.0)
      point.distance(a + ab * t)
    end
  end
end
