require "minitest/autorun"
require_relative "../../host/host_models"

module HostTestHelpers
  def pt(x, y, z)
    Geom::Point3d.new(x, y, z)
  end

  def vec(x, y, z)
    Geom::Vector3d.new(x, y, z)
  end

  def assert_point(expected, actual, delta = 1.0e-9)
    expected.to_a.zip(actual.to_a).each do |e, a|
      assert_in_delta e, a, delta, "#{actual} != #{expected}"
    end
  end
end
