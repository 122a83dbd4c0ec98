module Sketchup
  # What erasing a set of edges does to the faces they bound: two flat faces that meet along
  # erased edges of their outer loops become one (the older keeps its identity, materials and
  # attributes; the newer is erased); every other face bounded by an erased edge is erased.
  class FaceMerge
    def initialize(erased_edges)
      @erased = erased_edges
      @erased_set = erased_edges.to_h { |e| [e, true] }.compare_by_identity
    end

    # Merges what can be merged and yields each face that must be erased.
    def apply
      pairs, doomed = classify
      pairs.each do |older, newer|
        if merge(older, newer)
          doomed << newer
        else
          doomed.push(older, newer)
        end
      end
      doomed.uniq.each { |f| yield f }
    end

    private

    def classify
      pairs = []
      doomed = []
      @erased.each do |edge|
        faces = edge.faces
        if faces.length == 2 && outer_pair?(faces)
          pairs << faces.sort_by(&:entityID)
        else
          doomed.concat(faces)
        end
      end
      pairs.uniq!
      partners = pairs.flatten.tally
      crowded, pairs = pairs.partition do |pair|
        pair.any? { |f| partners[f] > 1 || doomed.include?(f) }
      end
      [pairs, doomed + crowded.flatten]
    end

    def outer_pair?(faces)
      a, b = faces
      shared = a.outer_loop.edges & b.outer_loop.edges
      return false unless shared.any? { |e| @erased_set.key?(e) }
      plane = a.plane
      b.outer_loop.vertices.all? { |v| v.position.on_plane?(plane) }
    end

    def merge(older, newer)
      traced = trace(older, newer)
      return false if traced.nil?
      vertices, edges = traced
      (edges - older.outer_loop.edges).each do |e|
        e.detach_face(newer)
        e.attach_face(older)
      end
      older.outer_loop.reshape(vertices, edges)
      moved = newer.give_up_inner_loops
      moved.each do |l|
        l.edges.each do |e|
          e.detach_face(newer)
          e.attach_face(older)
        end
      end
      older.adopt_inner_loops(moved)
      true
    end

    # The outline left when the erased edges go, walked in the older face's direction; nil
    # when what is left is not one simple loop.
    def trace(older, newer)
      kept = (older.outer_loop.edges + newer.outer_loop.edges).reject { |e| @erased_set.key?(e) }
      return nil if kept.length < 3 || kept.uniq.length != kept.length
      neighbours = Hash.new { |h, k| h[k] = [] }.compare_by_identity
      kept.each { |e| [e.start, e.end].each { |v| neighbours[v] << e } }
      return nil unless neighbours.values.all? { |list| list.length == 2 }
      loop_edges = older.outer_loop.edges
      index = loop_edges.index { |e| kept.include?(e) }
      start = older.outer_loop.vertices[index]
      walk(start, loop_edges[index], neighbours, kept.length)
    end

    def walk(start, first_edge, neighbours, expected)
      vertices = [start]
      edges = [first_edge]
      current = first_edge.other_vertex(start)
      until current.equal?(start)
        return nil if edges.length > expected
        vertices << current
        edge = neighbours[current].find { |e| !e.equal?(edges.last) }
        edges << edge
        current = edge.other_vertex(current)
      end
      edges.length == expected ? [vertices, edges] : nil
    end
  end
end
