require_relative "../edge"
require_relative "../face"
require_relative "../vertex"
require_relative "../arc_curve"

module Sketchup
  # The add-on's predicates and angle helpers on edges, faces, vertices and arc curves. Each
  # predicate can be made to answer another value with force_answer.
  module CylinderMember
    def onCylinder?
      model.calls.record("onCylinder?", self, [])
      answer("onCylinder?") { @on_cylinder == true }
    end

    private

    # The angle the solver is to hold, by the model's rule; the call is logged.
    def corrected_angle(name, other, value, flags)
      model.calls.record(name, self, flags.nil? ? [other, value] : [other, value, flags])
      model.angle_rule.call(name, self, other, value, flags)
    end
  end

  class Edge
    include CylinderMember

    def getCorrectPlanarAngle(other, value, flags)
      corrected_angle("getCorrectPlanarAngle", other, value, flags)
    end

    def getCorrectAngle(other, value, flags)
      corrected_angle("getCorrectAngle", other, value, flags)
    end

    def getCorrectEdgeFaceAngle(face, value)
      corrected_angle("getCorrectEdgeFaceAngle", face, value, nil)
    end
  end

  class Face
    include CylinderMember

    def getCorrectAngle(other, value, flags)
      corrected_angle("getCorrectAngle", other, value, flags)
    end
  end

  class Vertex
    # true when one of its edges belongs to a curve.
    def onCurve?
      model.calls.record("onCurve?", self, [])
      answer("onCurve?") { curve_interior? }
    end
  end

  class ArcCurve
    # Set by the model builders on the two end circles or arcs of a cylinder.
    attr_writer :cylinder_partner

    # The chord of a one-edge arc of this sweep and the given radius.
    def edgeLengthForRadiusConstraint(radius)
      model.calls.record("edgeLengthForRadiusConstraint", self, [radius])
      2.0 * radius.to_f * Math.sin((end_angle - start_angle).abs / 2.0).abs
    end

    def getArcCurveToCylinder
      model.calls.record("getArcCurveToCylinder", self, [])
      @cylinder_partner unless @cylinder_partner.nil? || @cylinder_partner.deleted?
    end

    # The face when the arc's centre and vertices lie in its plane, else nil.
    def faceForConincidentWithCenterOfArc(face)
      model.calls.record("faceForConincidentWithCenterOfArc", self, [face])
      plane = face.plane
      return nil unless center.on_plane?(plane)
      vertices.all? { |v| v.position.on_plane?(plane) } ? face : nil
    end
  end
end
