require_relative "bridge_helper"

# With VRX_INFO unset for the whole process: a solved request writes no file at all and its
# result array has no dump pairs.
class DumpsOffTest < Minitest::Test
  include BridgeHelpers

  def test_a_solved_request_writes_nothing
    folder = ENV.fetch("TEMP")
    FileUtils.rm_rf(Dir.glob(File.join(folder, "*")))
    result = solve(HostModels.shapes)
    assert_equal [0, "QNT3D_OK"], result[0, 2]
    assert_equal [" Create Geometry ", " Create Coincidences ", " Create constraints ", " applyChanges ",
                  " Check Flags ", " Update ", "  Total: "], step_names(result)
    assert_empty Dir.children(folder)
    assert_empty Dir.children(Dir.pwd)
  end
end
