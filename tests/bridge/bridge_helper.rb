require "minitest/autorun"
require "fileutils"
require_relative "../../host/host_models"
$LOAD_PATH.unshift(ENV.fetch("VRXSKP_DIR"))
require "vrxskp"

module BridgeHelpers
  DICT = "VRXAttributes".freeze
  TICKS = /\A\d+\.0\z/

  def solve(model, mode = 54)
    VRX_SOLVER.new.VRXStart(model, HostModels.request(model, mode))
  end

  # A request that must solve.
  def solved(model)
    result = solve(model)
    assert_equal [0, "QNT3D_OK"], result[0, 2]
    result
  end

  # An empty folder named after the test below base, made TEMP for the requests.
  def fresh_temp(base)
    folder = File.join(base, name)
    FileUtils.rm_rf(folder)
    FileUtils.mkdir_p(folder)
    ENV["TEMP"] = folder
  end

  def qnt_id(entity)
    entity.get_attribute(DICT, "QNT_id", 0)
  end

  def pt(x, y, z)
    Geom::Point3d.new(x, y, z)
  end

  # The step names of a result array and whether every tick is a whole-number Float text.
  def step_names(result)
    result[2..].each_slice(2).map(&:first)
  end

  def assert_ticks(result)
    result[2..].each_slice(2) do |name, ticks|
      assert_kind_of String, ticks, name
      assert_match TICKS, ticks, name
    end
  end

  # A box with one edge-length dimension (4 units long, dimension 2.0).
  def box_with_length(value = 2.0)
    model = HostModels.box(size: [4.0, 1.0, 1.0])
    edge = model.active_entities.edge_between(pt(0, 0, 0), pt(4, 0, 0))
    model.dimension_store.add(type: 21, entity1: edge, value: value)
    model
  end
end
