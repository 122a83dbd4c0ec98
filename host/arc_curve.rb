require_relative "curve"
require_relative "geom/transformation"

module Sketchup
  # A curve that approximates a circular arc (or, closed, a whole circle). It keeps its own
  # definition: centre, unit normal, radius, a unit x axis and the start and end angles measured
  # from that axis counter-clockwise about the normal.
  #
  # When all its vertices move together the definition moves with them. When only some move,
  # an arc of two or more edges and a circle refit the definition through three of their vertices
  # (start, middle and end; a circle: vertices 0, n/3 and 2n/3) and the open arc's inner vertices
  # are spread evenly along it again; an arc of one edge keeps its shape on its chord (the
  # chord's move, as a turn and a scaling, moves the centre too).
  class ArcCurve < Curve
    def initialize(entities, edges, vertices, definition)
      super(entities, edges, vertices)
      @center, @xaxis, @normal, @radius, @start_angle, @end_angle = definition
    end

    def center
      check_valid!
      @center
    end

    def normal
      check_valid!
      @normal
    end

    def xaxis
      check_valid!
      @xaxis
    end

    def yaxis
      check_valid!
      @normal * @xaxis
    end

    def radius
      check_valid!
      @radius
    end

    def start_angle
      check_valid!
      @start_angle
    end

    def end_angle
      check_valid!
      @end_angle
    end

    def follow_transformation(transformation)
      x = transformation * (@xaxis * @radius)
      y = transformation * ((@normal * @xaxis) * @radius)
      @center = transformation * @center
      @radius = x.length
      @xaxis = x.normalize
      @normal = (x * y).normalize
    end

    def follow_vertices(old_positions)
      fit = refit
      if fit
        adopt(*fit)
        respace unless closed?
        return
      end
      follow_chord(old_positions) unless closed?
    end

    private

    def adopt(center, xaxis, normal, radius, end_angle)
      @center = center
      @xaxis = xaxis
      @normal = normal
      @radius = radius
      @start_angle = 0.0
      @end_angle = end_angle
    end

    # An open arc stays an arc: its inner vertices are spread evenly again along the refitted
    # definition, whichever of them moved.
    def respace
      n = @edges.length
      y = @normal * @xaxis
      (1...n).each do |j|
        a = @end_angle * j / n
        @vertices[j].move_to(@center + @xaxis * (@radius * Math.cos(a)) + y * (@radius * Math.sin(a)))
      end
    end

    def refit
      n = @edges.length
      if closed?
        return nil if n < 3
        picks = [@vertices[0], @vertices[n / 3], @vertices[2 * n / 3]]
      else
        return nil if n < 2
        picks = [@vertices.first, @vertices[n / 2], @vertices.last]
      end
      s, m, e = picks.map(&:raw_position)
      center = ArcCurve.circle_center(s, m, e)
      return nil if center.nil?
      normal = ((m - s) * (e - s)).normalize
      normal = -normal if (normal % @normal).negative?
      xaxis = (s - center).normalize
      return [center, xaxis, normal, s.distance(center), 2.0 * Math::PI] if closed?
      sweep = ArcCurve.angle_about(center, xaxis, normal, e)
      if ArcCurve.angle_about(center, xaxis, normal, m) > sweep
        normal = -normal
        sweep = ArcCurve.angle_about(center, xaxis, normal, e)
      end
      [center, xaxis, normal, s.distance(center), sweep]
    end

    # Turns and scales the definition with the chord from its old ends to its new ones.
    def follow_chord(old_positions)
      s0 = old_positions.fetch(@vertices.first, @vertices.first.raw_position)
      e0 = old_positions.fetch(@vertices.last, @vertices.last.raw_position)
      s1 = @vertices.first.raw_position
      e1 = @vertices.last.raw_position
      d0 = e0 - s0
      d1 = e1 - s1
      return if d0.length.zero? || d1.length.zero?
      origin = Geom::Point3d.new
      turn = chord_turn(d0, d1, origin)
      scale = Geom::Transformation.scaling(origin, d1.length / d0.length)
      move = Geom::Transformation.translation(s1 - origin) * scale * turn *
             Geom::Transformation.translation(origin - s0)
      follow_transformation(move)
    end

    def chord_turn(from, to, origin)
      axis = from * to
      if axis.length > 1.0e-12
        return Geom::Transformation.rotation(origin, axis, from.angle_between(to))
      end
      return Geom::Transformation.new if (from % to).positive?
      Geom::Transformation.rotation(origin, @normal, Math::PI)
    end

    class << self
      # Centre of the circle through three points; nil when they are (nearly) on one line.
      def circle_center(p1, p2, p3)
        a = p1 - p3
        b = p2 - p3
        axb = a * b
        denominator = 2.0 * (axb % axb)
        return nil if axb.length < Length::TOLERANCE * [a.length, b.length].max
        offset = ((b * (a % a)) - (a * (b % b))) * axb
        p3 + offset * (1.0 / denominator)
      end

      # Angle in [0, 2 pi) of point about centre, from xaxis, counter-clockwise about normal.
      def angle_about(center, xaxis, normal, point)
        v = point - center
        angle = Math.atan2((xaxis * v) % normal, xaxis % v)
        angle.negative? ? angle + 2.0 * Math::PI : angle
      end
    end
  end
end
