require_relative "bridge_helper"

# With VRX_INFO set for the whole process: the log and the four dumps of a solved request, in
# TEMP, byte for byte as the golden files beside this test.
class DumpsOnTest < Minitest::Test
  include BridgeHelpers

  GOLDEN = File.join(__dir__, "golden")
  FILES = %w[VRX_Log_shapes.txt VRX_dump_full_shapes.txt VRX_dump_full_inside_shapes.txt VRX_dump_shapes.txt
             VRX_dump_ver_updated_shapes.txt].freeze

  def setup
    @folder = fresh_temp(ENV.fetch("TEMP"))
  end

  def teardown
    ENV["TEMP"] = File.dirname(@folder)
  end

  def test_a_solved_request_writes_the_log_and_four_dumps_in_their_formats
    result = solve(HostModels.shapes)
    assert_equal [0, "QNT3D_OK"], result[0, 2]
    assert_ticks(result)
    assert_equal ["Full Dump : ", "Full Dump : ", " Create Geometry ", " Create Coincidences ", " Create constraints ",
                  " applyChanges ", " Check Flags ", " Dump: ", " Update ", " Dump vertices: ", "  Total: "],
                 step_names(result)
    assert_equal FILES.sort, Dir.children(@folder).sort
    FILES.each do |file|
      expected = File.binread(File.join(GOLDEN, file))
      actual = File.binread(File.join(@folder, file))
      expected, actual = [expected, actual].map { |text| mask_solver_noise(text) } if file.start_with?("VRX_Log")
      assert_equal expected, actual, file
    end
  end

  # The log shows solved points in full precision; the digits beyond the sixth decimal are the
  # solver's iteration noise, not the format.
  def mask_solver_noise(text)
    text.gsub(/-?\d+\.\d{7,}/) { |number| format("%.6f", number.to_f) }
  end

  def test_the_dumps_are_rewritten_by_each_request
    model = HostModels.shapes
    2.times { solve(model) }
    text = File.read(File.join(@folder, "VRX_dump_full_shapes.txt"))
    assert_equal 1, text.scan("\n\n ent N=0  ").length
  end

  # An erased element in the collection is left out of the full dump, as the passes leave it
  # out, instead of ending the request.
  def test_the_full_dump_skips_an_erased_element
    model = HostModels.box
    entities = model.active_entities
    erased = entities.add_face(pt(5, 0, 0), pt(6, 0, 0), pt(5, 1, 0))
    entities.erase_entities(erased)
    entities.append_raw(erased)
    result = solve(model)
    assert_equal [14, "Error VRX_NO_CONSTRAINTS"], result[0, 2]
    text = File.read(File.join(@folder, "VRX_dump_full_box.txt"))
    assert_includes text, "\n\n ent N=#{entities.length - 2}  "
    refute_includes text, "\n\n ent N=#{entities.length - 1}  "
  end

  # A link planted where a dump or the log goes is replaced, never written through.
  def test_a_planted_link_is_not_followed
    outside = File.join(@folder, "outside")
    FileUtils.mkdir_p(outside)
    target = File.join(outside, "keep.txt")
    File.write(target, "kept")
    %w[VRX_Log_box.txt VRX_dump_full_box.txt].each { |f| File.symlink(target, File.join(@folder, f)) }
    solve(HostModels.box)
    assert_equal "kept", File.read(target)
    %w[VRX_Log_box.txt VRX_dump_full_box.txt].each do |f|
      path = File.join(@folder, f)
      refute File.symlink?(path), f
      assert File.size(path).positive?, f
    end
  end
end
