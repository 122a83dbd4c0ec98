require_relative "entity"

module Sketchup
  # One closed outline of a face: its vertices in order, edges[i] joining vertex i and i + 1.
  class Loop < Entity
    attr_reader :face

    def initialize(entities, face, vertices, edges, outer)
      super(entities)
      @face = face
      @outer = outer
      reshape(vertices, edges)
    end

    def vertices
      check_valid!
      @vertices.dup
    end

    def edges
      check_valid!
      @edges.dup
    end

    def outer?
      check_valid!
      @outer
    end

    def positions
      @vertices.map(&:raw_position)
    end

    def edge_set
      @edges.map(&:entityID).sort
    end

    def reshape(vertices, edges)
      @vertices = vertices
      @edges = edges
    end

    def reverse!
      @vertices = [@vertices.first] + @vertices[1..].reverse
      @edges = @edges.reverse
    end

    def move_to_face(face)
      @face = face
    end
  end
end
