module Sketchup
  # Holes made by drawing: a new face that lies inside a flat face becomes a hole of it (the
  # innermost such face), and faces lying inside a new face become holes of the new face.
  class FaceNesting
    def initialize(entities, face)
      @entities = entities
      @face = face
    end

    def apply
      host = innermost_host
      if host
        host.add_inner_loop(@face.outer_loop.vertices, @face.outer_loop.edges)
        @face.outer_loop.edges.each { |e| e.attach_face(host) }
      end
      enclosed_faces.each do |inner|
        @face.add_inner_loop(inner.outer_loop.vertices, inner.outer_loop.edges)
        inner.outer_loop.edges.each { |e| e.attach_face(@face) }
      end
    end

    private

    def others
      @entities.faces.reject { |f| f.equal?(@face) || f.deleted? }
    end

    def coplanar?(outer, inner)
      plane = outer.plane
      inner.outer_loop.vertices.all? { |v| v.position.on_plane?(plane) }
    end

    # Every corner of inner strictly inside outer's region (not in its holes, not on its edges).
    def inside?(inner, outer)
      coplanar?(outer, inner) &&
        inner.outer_loop.vertices.all? do |v|
          outer.classify_point(v.position) == Face::POINT_INSIDE
        end
    end

    def innermost_host
      edge_set = @face.outer_loop.edge_set
      hosts = others.select { |f| inside?(@face, f) && !f.has_loop_with?(edge_set) }
      hosts.min_by(&:area)
    end

    def enclosed_faces
      candidates = others.select do |f|
        coplanar?(@face, f) &&
          f.outer_loop.vertices.all? { |v| @face.outline.strictly_encloses?(v.position) }
      end
      candidates.reject do |f|
        corner = f.outer_loop.vertices.first.position
        candidates.any? { |g| !g.equal?(f) && g.outline.strictly_encloses?(corner) }
      end
    end
  end
end
