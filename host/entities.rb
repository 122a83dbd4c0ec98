require_relative "vertex"
require_relative "edge"
require_relative "face"
require_relative "curve"
require_relative "arc_curve"
require_relative "face_merge"
require_relative "face_nesting"

module Sketchup
  # The collection of a model's edges and faces, in the order they were added, and the
  # operations that change them. Vertices, loops and curves hang off the edges.
  class Entities
    include Enumerable

    ERASABLE = [Face, Edge, Curve].freeze
    MOVABLE = [Vertex, Edge, Face, Curve].freeze

    attr_reader :model

    # Raised by an operation that a test made fail (raise_on).
    class InjectedFailure < RuntimeError; end

    def initialize(model)
      @model = model
      @elements = []
      @vertices = []
      @forced_length = nil
      @missing = []
      @failures = {}
      @refused_faces = 0
    end

    def length
      @forced_length || @elements.length
    end

    alias size length
    alias count length

    def [](index)
      return nil if @missing.include?(index)
      @elements[index]
    end

    # Test switch: length answers value from now on, whatever the collection holds (nil: the
    # true count again).
    def force_length(value)
      @forced_length = value
    end

    # Test switch: [] answers nil for that index from now on, as a collection that does not hold
    # what its length says would.
    def answer_nil_at(index)
      @missing << index
    end

    # Test switch: the call-th call from now on of the operation ("add_face", "erase_entities"
    # or "transform_entities") raises InjectedFailure before it changes anything or enters the
    # call log; the calls before and after it work.
    def raise_on(operation, call: 1)
      @failures[operation.to_s] = call
    end

    # Test switch: the next count calls of add_face answer nil and change nothing, as for
    # outlines the modeller finds unusable; the calls after them work.
    def refuse_faces(count)
      @refused_faces = count
    end

    def each(&block)
      @elements.dup.each(&block)
    end

    def to_a
      @elements.dup
    end

    def edges
      @elements.grep(Edge)
    end

    def faces
      @elements.grep(Face)
    end

    def vertices
      @vertices.dup
    end

    def curves
      edges.map(&:curve).compact.uniq
    end

    def vertex_at(point)
      @vertices.find { |v| !v.deleted? && v.raw_position == point }
    end

    def edge_between(a, b)
      a = vertex_at(a) if a.is_a?(Geom::Point3d)
      b = vertex_at(b) if b.is_a?(Geom::Point3d)
      return nil if a.nil? || b.nil?
      a.edges.find { |e| e.joins?(a, b) }
    end

    # Test helper: puts any object at the end of the collection as it is, even an erased
    # entity, so that callers can be tried on what the modeller may hand them.
    def append_raw(object)
      @elements << object
      object
    end

    # An entity that is neither vertex, edge, face nor curve (as groups or texts would be),
    # at the end of the collection.
    def add_plain_entity
      Entity.new(self).tap { |e| @elements << e }
    end

    # An edge between two points or vertices; an existing one is reused.
    def add_line(a, b)
      first = vertex_for(a)
      second = vertex_for(b)
      raise ArgumentError, "an edge needs two distinct ends" if first.equal?(second)
      edge_for(first, second)
    end

    # Edges through consecutive points, reusing vertices and edges that are already there.
    def add_edges(*points)
      points.flatten.each_cons(2).map { |a, b| add_line(a, b) }
    end

    def add_curve(*points)
      points = points.flatten
      closed = points.length > 3 && position_of(points.first) == position_of(points.last)
      vertices = points.map { |p| vertex_for(p) }
      vertices.pop if closed
      build_curve(vertices, closed) { |edges| Curve.new(self, edges, vertices) }
    end

    # An arc of segments edges about center, from start_angle to end_angle (radians, counter-
    # clockwise about normal from xaxis); a sweep of 2 pi closes it into a circle.
    def add_arc(center, xaxis, normal, radius, start_angle, end_angle, segments)
      normal = normal.normalize
      xaxis = (xaxis - normal * (xaxis % normal)).normalize
      yaxis = normal * xaxis
      closed = (end_angle - start_angle - 2.0 * Math::PI).abs < 1.0e-9
      count = closed ? segments : segments + 1
      vertices = Array.new(count) do |i|
        a = start_angle + (end_angle - start_angle) * i / segments
        vertex_for(center + xaxis * (radius * Math.cos(a)) + yaxis * (radius * Math.sin(a)))
      end
      definition = [center, xaxis, normal, radius.to_f, start_angle.to_f, end_angle.to_f]
      build_curve(vertices, closed) { |edges| ArcCurve.new(self, edges, vertices, definition) }
    end

    def add_circle(center, normal, radius, segments, xaxis = nil)
      xaxis ||= any_perpendicular(normal)
      add_arc(center, xaxis, normal, radius, 0.0, 2.0 * Math::PI, segments)
    end

    # A face on an outline of vertices and points, its normal following their order. Existing
    # vertices and edges are reused; an outline that already bounds a face gives that face.
    # nil when the outline is not a flat polygon of three or more distinct corners. A face
    # drawn inside another face becomes its hole; faces inside a new face become its holes.
    def add_face(*corners)
      corners = corners.flatten
      fail_if_asked("add_face")
      face = refused_face? ? nil : build_face(corners)
      @model.calls.record("add_face", self, [corners, face])
      face
    end

    # Erases faces, edges and curves (their edges). A face bounded by an erased edge goes too,
    # except that two flat faces meeting only along erased edges merge into the older one.
    def erase_entities(*targets)
      targets = targets.flatten
      fail_if_asked("erase_entities")
      @model.calls.record("erase_entities", self, [targets])
      odd = targets.find { |t| ERASABLE.none? { |kind| t.is_a?(kind) } }
      raise ArgumentError, "cannot erase #{odd.class}" if odd
      faces = targets.grep(Face).reject(&:deleted?)
      edges = targets.grep(Edge).reject(&:deleted?)
      targets.grep(Curve).reject(&:deleted?).each { |c| edges.concat(c.edges) }
      edges.uniq!
      FaceMerge.new(edges).apply { |face| faces << face }
      faces.uniq.each { |f| erase_face(f) }
      edges.each { |e| erase_edge(e) }
      nil
    end

    # Moves vertices, edges, faces and curves by the transformation, each vertex once. Curves
    # touched by the move keep their definition in step (see ArcCurve).
    def transform_entities(transformation, *targets)
      targets = targets.flatten
      fail_if_asked("transform_entities")
      @model.calls.record("transform_entities", self, [transformation, targets])
      raise ArgumentError, "not a transformation" unless transformation.is_a?(Geom::Transformation)
      vertices = targets.flat_map { |t| vertices_of(t) }.uniq
      old_positions = {}.compare_by_identity
      vertices.each do |v|
        old_positions[v] = v.raw_position
        v.move_to(transformation * v.raw_position)
      end
      vertices.flat_map { |v| v.edges.map(&:curve) }.compact.uniq.each do |curve|
        if curve.vertices.all? { |v| old_positions.key?(v) }
          curve.follow_transformation(transformation)
        else
          curve.follow_vertices(old_positions)
        end
      end
      !vertices.empty?
    end

    private

    def refused_face?
      return false unless @refused_faces.positive?
      @refused_faces -= 1
      true
    end

    def fail_if_asked(operation)
      left = @failures[operation]
      return if left.nil?
      @failures[operation] = left - 1
      return unless left == 1
      @failures.delete(operation)
      raise InjectedFailure, "#{operation} failed as the test asked"
    end

    def vertices_of(target)
      raise ArgumentError, "cannot move #{target.class}" unless MOVABLE.any? { |k| target.is_a?(k) }
      raise ErasedEntityError, "cannot move an erased #{target.typename}" if target.deleted?
      target.is_a?(Vertex) ? [target] : target.vertices
    end

    def position_of(corner)
      corner.is_a?(Vertex) ? corner.position : corner
    end

    def vertex_for(corner)
      if corner.is_a?(Vertex)
        if corner.deleted? || !corner.parent_entities.equal?(self)
          raise ArgumentError, "vertex #{corner.entityID} is not in this collection"
        end
        return corner
      end
      vertex_at(corner) || Vertex.new(self, corner).tap { |v| @vertices << v }
    end

    def edge_for(a, b)
      existing = a.edges.find { |e| e.joins?(a, b) }
      return existing if existing
      edge = Edge.new(self, a, b)
      a.attach_edge(edge)
      b.attach_edge(edge)
      @elements << edge
      edge
    end

    def build_curve(vertices, closed)
      ends = closed ? vertices + [vertices.first] : vertices
      edges = ends.each_cons(2).map do |a, b|
        raise ArgumentError, "a curve needs distinct consecutive vertices" if a.equal?(b)
        edge_for(a, b)
      end
      yield edges
    end

    def build_face(corners)
      positions = corners.map { |c| position_of(c) }
      return nil if positions.length < 3
      return nil unless positions.combination(2).none? { |p, q| p == q }
      outline = Geom::Polygon.new(positions)
      return nil unless outline.planar?
      vertices = corners.map { |c| vertex_for(c) }
      edges = vertices.zip(vertices.rotate).map { |a, b| edge_for(a, b) }
      edge_set = edges.map(&:entityID).sort
      existing = edges.first.faces.find { |f| f.outer_loop.edge_set == edge_set }
      return existing if existing
      face = Face.new(self, vertices, edges)
      edges.each { |e| e.attach_face(face) }
      @elements << face
      FaceNesting.new(self, face).apply
      face
    end

    def erase_face(face)
      return if face.deleted?
      @model.entity_erased(face)
      face.all_loops.each { |l| l.edges.each { |e| e.detach_face(face) } }
      face.all_loops.each(&:invalidate!)
      face.invalidate!
      @elements.delete(face)
    end

    def erase_edge(edge)
      return if edge.deleted?
      @model.entity_erased(edge)
      curve = edge.curve
      curve&.invalidate!
      [edge.start, edge.end].each do |v|
        v.detach_edge(edge)
        next unless v.edges.empty?
        v.invalidate!
        @vertices.delete(v)
      end
      edge.invalidate!
      @elements.delete(edge)
    end

    def any_perpendicular(normal)
      helper = normal.x.abs < 0.9 ? Geom::Vector3d.new(1, 0, 0) : Geom::Vector3d.new(0, 1, 0)
      (normal * helper) * normal
    end
  end
end
