require_relative "entity"

module Sketchup
  # A chain of edges drawn as one line. The edges run in order, each from vertex i to vertex
  # i + 1; a closed curve's last edge ends at its first vertex, which is listed once.
  class Curve < Entity
    def initialize(entities, edges, vertices)
      super(entities)
      @edges = edges
      @vertices = vertices
      edges.each { |e| e.attach_curve(self) }
    end

    def edges
      check_valid!
      @edges.dup
    end

    def count_edges
      check_valid!
      @edges.length
    end

    def first_edge
      check_valid!
      @edges.first
    end

    def last_edge
      check_valid!
      @edges.last
    end

    def vertices
      check_valid!
      @vertices.dup
    end

    def closed?
      @edges.last.end.equal?(@edges.first.start)
    end

    def length
      @edges.sum(&:length)
    end

    # Plain curves have no definition to keep up with their vertices.
    def follow_transformation(_transformation); end

    def follow_vertices(_old_positions); end
  end
end
