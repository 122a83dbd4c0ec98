require_relative "entity"
require_relative "geom/vector3d"

module Sketchup
  # A straight segment from its start vertex to its end vertex, bounding any number of faces and
  # belonging to at most one curve.
  class Edge < Entity
    # Set by the model builders for the side edges of a cylinder (read by the add-on).
    attr_accessor :on_cylinder

    def initialize(entities, start_vertex, end_vertex)
      super(entities)
      @start = start_vertex
      @end = end_vertex
      @faces = []
      @curve = nil
      @on_cylinder = false
    end

    def start
      check_valid!
      @start
    end

    def end
      check_valid!
      @end
    end

    def vertices
      [start, @end]
    end

    def other_vertex(vertex)
      check_valid!
      vertex.equal?(@start) ? @end : @start
    end

    def used_by?(entity)
      check_valid!
      entity.equal?(@start) || entity.equal?(@end) || @faces.include?(entity)
    end

    def length
      start.position.distance(@end.position)
    end

    # [a point of the line, its unit direction from start to end].
    def line
      check_valid!
      origin = @start.position
      [origin, (@end.position - origin).normalize]
    end

    def faces
      check_valid!
      @faces.reject(&:deleted?)
    end

    def common_face(other)
      faces.find { |f| other.faces.include?(f) }
    end

    # nil when the edge belongs to no curve (or its curve was erased).
    def curve
      check_valid!
      @curve unless @curve.nil? || @curve.deleted?
    end

    def attach_face(face)
      @faces << face unless @faces.include?(face)
    end

    def detach_face(face)
      @faces.delete(face)
    end

    def attach_curve(curve)
      @curve = curve
    end

    def joins?(a, b)
      (@start.equal?(a) && @end.equal?(b)) || (@start.equal?(b) && @end.equal?(a))
    end
  end
end
