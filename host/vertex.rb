require_relative "entity"

module Sketchup
  # A position where edges meet. It lives as long as one of its edges does.
  class Vertex < Entity
    def initialize(entities, position)
      super(entities)
      @position = position
      @edges = []
    end

    def position
      check_valid!
      @position
    end

    def edges
      check_valid!
      @edges.reject(&:deleted?)
    end

    # The faces bounded by its edges, each once, in the order their edges list them.
    def faces
      edges.flat_map(&:faces).uniq
    end

    def loops
      faces.flat_map(&:loops).select { |l| l.vertices.include?(self) }
    end

    def curve_interior?
      edges.any? { |e| !e.curve.nil? }
    end

    # Kept up to date by the collection.
    def attach_edge(edge)
      @edges << edge
    end

    def detach_edge(edge)
      @edges.delete(edge)
    end

    def move_to(position)
      @position = position
    end

    def raw_position
      @position
    end
  end
end
