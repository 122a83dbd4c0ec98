require_relative "bridge_helper"

# The log switch and the log's path. The switches are read afresh at every request, so the
# variants run one after another in this process, each in an empty folder.
class LogTest < Minitest::Test
  include BridgeHelpers

  def setup
    @folder = fresh_temp(ENV.fetch("BRIDGE_TEMP"))
  end

  # The log files of the folder; dumps are written beside them.
  def logs
    Dir.children(@folder).grep(/\AVRX_Log_/)
  end

  def teardown
    ENV.delete("VRX_INFO")
    ENV.delete("TEMP")
  end

  def test_without_vrx_info_no_file_is_written
    ENV.delete("VRX_INFO")
    result = solve(HostModels.box)
    assert_empty Dir.children(@folder)
    assert_equal [" Create Geometry ", " Create Coincidences ", "  Total: "], step_names(result)
  end

  def test_any_vrx_info_value_turns_the_log_on_in_temp_named_after_the_title
    ["", "0", "yes"].each do |value|
      FileUtils.rm_f(Dir.glob(File.join(@folder, "*")))
      ENV["VRX_INFO"] = value
      solve(HostModels.box)
      assert_equal ["VRX_Log_box.txt"], logs, "VRX_INFO=#{value.inspect}"
    end
  end

  def test_the_log_is_cleared_at_each_request_and_counts_the_table
    ENV["VRX_INFO"] = "1"
    2.times { solve(HostModels.box) }
    text = File.read(File.join(@folder, "VRX_Log_box.txt"))
    assert text.start_with?("Cleared \nVRX begin \nVRX work \n"), text[0, 80]
    assert_equal 1, text.scan("VRX begin").length
    assert_includes text, "VRXModel object created \n _VRXEntitiesArrayLength = 26\n"
    assert text.end_with?("\n\n VRX end \n\n")
  end

  def test_without_temp_the_log_goes_to_the_working_folder
    ENV.delete("TEMP")
    ENV["VRX_INFO"] = "1"
    Dir.chdir(@folder) { solve(HostModels.box(title: "here")) }
    assert_equal ["VRX_Log_here.txt"], logs
  end

  def test_a_title_cannot_lead_out_of_temp
    ENV["VRX_INFO"] = "1"
    # Separators and dot segments go; what is left stays one plain name in TEMP.
    { "../up/and" => "up_and", "..\\..\\x" => "x", "./a/./b/" => "a_b", "..." => "...", "/" => "" }.each do |title, part|
      FileUtils.rm_f(Dir.glob(File.join(@folder, "*")))
      solve(HostModels.box(title: title))
      assert_equal ["VRX_Log_#{part}.txt"], logs, title
    end
  end

  # A TEMP that names no folder: every attempted write costs one "Error" line on standard output
  # and the request goes on.
  def test_an_unopenable_file_costs_an_error_line_per_write_and_the_request_goes_on
    ENV["VRX_INFO"] = "1"
    ENV["TEMP"] = File.join(@folder, "missing")
    result = nil
    out, = capture_subprocess_io { result = solve(box_with_length) }
    assert_equal [0, "QNT3D_OK"], result[0, 2]
    lines = out.lines
    refute_empty lines
    assert_equal ["Error\n"], lines.uniq
    assert_empty Dir.children(@folder)
  end

  def test_the_switch_follows_the_environment_between_requests
    ENV["VRX_INFO"] = "1"
    solve(HostModels.box(title: "on"))
    ENV.delete("VRX_INFO")
    solve(HostModels.box(title: "off"))
    assert_equal ["VRX_Log_on.txt"], logs
    assert_equal ["VRX_Log_on.txt", "VRX_dump_full_inside_on.txt", "VRX_dump_full_on.txt"], Dir.children(@folder).sort
  end
end
