require_relative "entity"
require_relative "loop"
require_relative "geom/polygon"

module Sketchup
  # A planar region bounded by one outer loop and any number of inner loops (holes). Its normal
  # follows the order of the outer loop's vertices, counter-clockwise seen from the normal's tip.
  class Face < Entity
    # Answers of classify_point.
    POINT_INSIDE = 1
    POINT_ON_VERTEX = 2
    POINT_ON_EDGE = 4
    POINT_OUTSIDE = 8
    POINT_NOT_ON_PLANE = 16

    attr_accessor :on_cylinder

    def initialize(entities, vertices, edges)
      super(entities)
      @outer = Loop.new(entities, self, vertices, edges, true)
      @inner = []
      @material = nil
      @back_material = nil
      @on_cylinder = false
    end

    def loops
      check_valid!
      [@outer] + @inner
    end

    def outer_loop
      check_valid!
      @outer
    end

    # The outer loop's vertices, then those of each hole.
    def vertices
      loops.flat_map(&:vertices).uniq
    end

    def edges
      loops.flat_map(&:edges).uniq
    end

    def normal
      check_valid!
      outline.normal
    end

    def plane
      [@outer.positions.first, normal]
    end

    def area
      check_valid!
      @inner.reduce(outline.area) { |sum, l| sum - Geom::Polygon.new(l.positions).area }
    end

    def material
      check_valid!
      @material
    end

    def back_material
      check_valid!
      @back_material
    end

    # Materials are whatever value the caller gives (a name, an object or nil).
    def material=(value)
      check_valid!
      model.calls.record("material=", self, [value])
      @material = value
    end

    def back_material=(value)
      check_valid!
      model.calls.record("back_material=", self, [value])
      @back_material = value
    end

    def classify_point(point)
      check_valid!
      return POINT_NOT_ON_PLANE unless point.on_plane?(plane)
      polygons = loops.map { |l| Geom::Polygon.new(l.positions) }
      return POINT_ON_VERTEX if polygons.any? { |p| p.on_vertex?(point) }
      return POINT_ON_EDGE if polygons.any? { |p| p.on_boundary?(point) }
      return POINT_OUTSIDE unless polygons.first.encloses?(point)
      return POINT_OUTSIDE if polygons.drop(1).any? { |p| p.encloses?(point) }
      POINT_INSIDE
    end

    # Turns the face over: every loop runs the other way; materials stay on their sides.
    def reverse!
      check_valid!
      model.calls.record("reverse!", self, [])
      loops.each(&:reverse!)
      self
    end

    def add_inner_loop(vertices, edges)
      @inner << Loop.new(@entities, self, vertices, edges, false)
    end

    def adopt_inner_loops(loops)
      loops.each { |l| l.move_to_face(self) }
      @inner.concat(loops)
    end

    def give_up_inner_loops
      @inner.tap { @inner = [] }
    end

    def has_loop_with?(edge_set)
      ([@outer] + @inner).any? { |l| l.edge_set == edge_set }
    end

    def inner_loops
      @inner.dup
    end

    def outline
      Geom::Polygon.new(@outer.positions)
    end

    def all_loops
      [@outer] + @inner
    end
  end
end
