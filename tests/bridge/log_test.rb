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

  # As for the journal: an empty TEMP names no folder, so not the root folder either.
  def test_an_empty_temp_means_the_working_folder_too
    ENV["TEMP"] = ""
    ENV["VRX_INFO"] = "1"
    Dir.chdir(@folder) { solve(box_with_length(2.0)) }
    assert_equal %w[VRX_Log_box.txt VRX_dump_box.txt VRX_dump_full_box.txt VRX_dump_full_inside_box.txt
                    VRX_dump_ver_updated_box.txt], Dir.children(@folder).sort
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

  # The lines of an arc of one edge in its sector face with a radius dimension, and of the
  # hand-over to the other end circle of a cylinder.
  def test_the_log_names_an_arc_of_one_edge_its_face_and_its_cylinder_partner
    ENV["VRX_INFO"] = "1"
    model = HostModels.open_arc(segments: 1, sweep: Math::PI / 2, face: :sector, title: "one")
    arc = model.active_entities.curves.first
    model.dimension_store.add(type: 22, entity1: arc, value: 3.0)
    solve(model)
    text = File.read(File.join(@folder, "VRX_Log_one.txt"))
    id = arc.entityID
    face = arc.get_attribute(DICT, "Face_QNT_id", 0)
    refute_equal 0, face
    s = qnt_id(arc.first_edge.start)
    ["  ArcOfOneEdge  ", " Creating QNT3D Rigid Set from ArcOfOneEdge EntN= #{id} \n      Vertices choosen for Arc Of One Edge: ",
     " Creating QNT3D coincidences from ArcOfOneCurve EntN= #{id}  QNT_id = 0\n      Vertex EntN= #{arc.first_edge.start.entityID}  QNT_id = #{s}" \
     "\n       to:   !!!!!! center->face coincident created\n      face for arccurve=  #{face}\n",
     "\n\n Radius constraint on ArcCurve EntN= #{id}\n\n Aditional constraints for Arc EntN= #{id}",
     " Check flags of ArcCurve EntN= #{id}  QNT_id = 0\n", "\n face for curve = #{face}\n\n    Rotate Arc"].each do |line|
      assert_includes text, line
    end
    model = HostModels.cylinder(segments: 6, title: "cylinder")
    model.dimension_store.add(type: 22, entity1: model.active_entities.curves.first, value: 1.5)
    solve(model)
    assert_includes File.read(File.join(@folder, "VRX_Log_cylinder.txt")), " \n search to cylinder     +1"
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
