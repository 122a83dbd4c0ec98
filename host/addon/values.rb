require_relative "../vertex"
require_relative "../geom/vector3d"

class Array
  # The add-on's clean-up of a loop of vertices: each vertex once, in order; nil when the loop
  # is unusable (fewer than three vertices, something that is not a valid vertex, or the
  # model's refuse_loops switch set).
  def uniq_VRX
    model = find { |v| v.is_a?(Sketchup::Vertex) }&.model
    model&.calls&.record("uniq_VRX", self, [dup])
    return nil if model.nil? || model.refuse_loops
    return nil unless all? { |v| v.is_a?(Sketchup::Vertex) && !v.deleted? }
    unique = uniq
    unique.length < 3 ? nil : unique
  end
end

module Geom
  class Vector3d
    # The signed angle (radians, in (-pi, pi]) that turns the receiver onto vector about axis,
    # both seen in the plane normal to axis; positive counter-clockwise seen from axis's tip.
    def getPlanarAngleForVector(vector, axis)
      unit = axis.normalize
      a = self - unit * (self % unit)
      b = vector - unit * (vector % unit)
      return 0.0 if a.length.zero? || b.length.zero?
      Math.atan2((a * b) % unit, a % b)
    end
  end
end
