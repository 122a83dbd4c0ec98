# The real dialogs under an X server (run by xvfb-run): each opens modally, shows its
# translated texts, takes a screenshot, and is operated and closed as a person would, through
# the test robot that acts on the running modal window.
require_relative "dialog_test_helper"
require "fileutils"
require "tmpdir"
require "vrxgui_test_robot"

SCREENS = ENV.fetch("VRXGUI_SCREENS")
FileUtils.mkdir_p(SCREENS)

class VRXGUIWindowsTest < Minitest::Test
  include DialogTestHelper

  def gui
    VRXGUI.new
  end

  # Arms the robot, makes the call, answers [the call's answer, the snapshots taken].
  def operate(steps)
    VRXGUITestRobot.arm(steps)
    answer = yield
    [answer, VRXGUITestRobot.snapshots]
  end

  def screenshot(name)
    ["screenshot", File.join(SCREENS, "#{name}.png")]
  end

  def edges_of_one_face
    face = Sketchup::Face.new
    [Sketchup::Edge.new(face), Sketchup::Edge.new(face)]
  end

  def test_error_dialog_shows_the_translated_message_until_ok
    answer, shots = operate([["snapshot"], screenshot("error"), ["click", "Okay"]]) do
      gui.VRXGUIShowError("The disk is full")
    end
    assert_nil answer
    assert_equal ["window: Varimet has a problem", "label: No space is left on the disk", "button: Okay state=0"],
                 shots.first
    assert File.size(File.join(SCREENS, "error.png")) > 1000
  end

  def test_error_dialog_shows_an_untranslated_message_as_it_is
    _, shots = operate([["snapshot"], ["click", "Okay"]]) { gui.VRXGUIShowError("Something else failed") }
    assert_includes shots.first, "label: Something else failed"
  end

  def test_error_dialog_with_a_link_shows_the_prompt_and_a_blue_underlined_centred_link
    answer, shots = operate([["snapshot"], screenshot("error_with_link"), ["click", "Okay"]]) do
      gui.VRXGUIShowErrorWithHlink("The disk is full")
    end
    assert_nil answer
    lines = shots.first
    assert_includes lines, "label: No space is left on the disk"
    assert_includes lines, "label: Please report bugs to"
    link = lines.grep(/\Alink: /)
    assert_equal 1, link.size
    assert_match %r{\Alink: Varimet forum -> https://\S+ \[blue\] \[underlined\] \[centred\] \[selectable\]\z}, link.first
  end

  def test_about_dialog_shows_name_version_build_and_links_and_closes_with_its_box
    answer, shots = operate([["snapshot"], screenshot("about"), ["close"]]) { gui.VRXGUIShowAbout }
    assert_nil answer
    lines = shots.first
    assert_equal "window: About the add-on", lines.first
    assert_includes lines, "label: Varimet [bold 16]"
    assert_includes lines, "label: Version 3.2.1"
    assert_includes lines, "label: Build 4711"
    assert_includes lines, "button: Okay state=0"
    links = lines.grep(/\Alink: /)
    assert_equal 2, links.size
    assert(links.all? { |l| l.include?("[blue] [underlined] [centred] [selectable]") })
    assert(links.any? { |l| l.start_with?("link: Help -> https://") })
  end

  def test_about_dialog_cuts_a_long_version_to_127_characters
    long = "9." + "1" * 200
    Object.send(:remove_const, :TAVEX_VARIMET_VERSION)
    Object.const_set(:TAVEX_VARIMET_VERSION, long)
    _, shots = operate([["snapshot"], ["click", "Okay"]]) { gui.VRXGUIShowAbout }
    assert_includes shots.first, "label: Version #{long[0, 127]}"
  ensure
    Object.send(:remove_const, :TAVEX_VARIMET_VERSION)
    Object.const_set(:TAVEX_VARIMET_VERSION, "3.2.1")
  end

  def test_existing_edge_distance_opens_on_distance_with_the_type_fixed
    dimension = VRX::VRXConstraint.new(51, *edges_of_one_face, 12.5)
    answer, shots = operate([["snapshot"], ["click", "Okay"]]) { gui.VRXGUIShowConstraint([dimension, "D1"]) }
    assert_equal ["12.5", "D1", 51], answer
    assert_equal ["window: Distance between edges", "label: Name:", "field: D1", "label: Length value:",
                  "field: 12.5", "label: Type:", "radio: enabled=0 selected=0", "radio cell 0: Length form",
                  "radio cell 1: Angle form", "button: Dismiss state=0", "button: Okay state=0"], shots.first
    assert_equal [[:currentValue]], dimension.calls
  end

  def test_new_edge_distance_switched_to_an_angle_answers_what_was_typed
    dimension = VRX::VRXPreConstraint.new(*edges_of_one_face, 51, { 51 => 10, 54 => Math::PI / 4 })
    steps = [screenshot("dimension"), ["click", "Angle form"], ["snapshot"],
             ["type", "0", "Winkel"], ["type", "1", "30°"], ["click", "Okay"]]
    answer, shots = operate(steps) { gui.VRXGUIShowConstraint([dimension, "D1"]) }
    assert_equal ["30°", "Winkel", 54], answer
    assert_equal Encoding::UTF_8, answer[0].encoding
    assert_includes shots.first, "window: Edge Edge planar angle"
    assert_includes shots.first, "field: 45.0°"
    assert_includes shots.first, "radio: enabled=1 selected=1"
  end

  # The collector compacts the heap from a script the dialog calls as it opens: the dimension,
  # which the dialog holds, is asked for its value afterwards.
  def test_a_compaction_while_the_dialog_opens_leaves_it_its_dimension
    first, second = edges_of_one_face
    first.define_singleton_method(:common_face) do |other|
      GC.verify_compaction_references(toward: :empty, double_heap: true)
      super(other)
    end
    request = [VRX::VRXPreConstraint.new(first, second, 51, { 51 => 10, 54 => Math::PI / 4 }), "D1"]
    answer, shots = operate([["click", "Angle form"], ["snapshot"], ["click", "Okay"]]) do
      gui.VRXGUIShowConstraint(request)
    end
    assert_equal ["45.0°", "D1", 54], answer
    assert_includes shots.first, "field: 45.0°"
  end

  def test_vertex_edge_distance_selects_no_form
    dimension = VRX::VRXPreConstraint.new(Sketchup::Vertex.new, Sketchup::Edge.new, 52, { 52 => 4 })
    answer, shots = operate([["snapshot"], ["click", "Okay"]]) { gui.VRXGUIShowConstraint([dimension, "V"]) }
    assert_equal ["4", "V", 52], answer
    assert_includes shots.first, "radio: enabled=0 selected=-1"
  end

  def test_cancel_and_the_close_box_answer_nil
    [["click", "Dismiss"], ["close"]].each do |step|
      dimension = VRX::VRXPreConstraint.new(nil, nil, 53, { 53 => 2 })
      answer, = operate([["type", "1", "99"], step]) { gui.VRXGUIShowConstraint([dimension, "D"]) }
      assert_nil answer, step.inspect
    end
  end

  def test_a_fixation_keeps_the_resource_texts_and_answers_nil_after_ok
    dimension = VRX::VRXConstraint.new(20, nil, nil, 0)
    answer, shots = operate([["snapshot"], ["type", "1", "5"], ["click", "Angle"], ["click", "OK"]]) do
      gui.VRXGUIShowConstraint([dimension, "F"])
    end
    assert_nil answer
    assert_includes shots.first, "window: Dimension"
    assert_includes shots.first, "button: OK state=0"
  end

  def test_options_dialog_writes_each_click_through_the_setters
    journal = []
    options = VRX::Options.new(journal, autoRecalculateModel: true, autoRecalculateConstraintsValues: true,
                                        inferredConstraintsPushPull: true, inferredConstraints: true)
    owner = VRX::OptionsOwner.new(options, journal)
    steps = [["snapshot"], screenshot("options"), ["click", "Rectangles"], ["click", "Push/Pull"],
             ["snapshot"], ["click", "Update geometry to satisfy Varimet"], ["click", "Show full Varimet names"],
             ["click", "Okay"]]
    answer, shots = operate(steps) { gui.VRXGUIShowOptions(owner) }
    assert_nil answer
    opened, later = shots
    assert_equal "window: Options", opened.first
    assert_includes opened, "radio: enabled=1 selected=0"
    assert_includes opened, "button: Generate inferred dimensions state=1"
    assert_includes opened, "button: Push/Pull state=1"
    assert_includes opened, "button: Update geometry after editing Varimet state=0"
    assert_includes opened, "radio cell 0: Nothing"
    assert_includes later, "button: Generate inferred dimensions state=1"
    assert_includes later, "button: Rectangles state=1"
    assert_includes later, "button: Push/Pull state=0"
    assert_equal [[:inferredConstraintsRectangleEXT=, true], [:inferredConstraintsEXT=, true],
                  [:inferredConstraintsPushPullEXT=, false],
                  [:autoRecalculateModelEXT=, true], [:autoRecalculateConstraintsValuesEXT=, false],
                  [:fullTextEXT=, true], [:applyLabelsTextStyle]], journal
  end

  def test_options_restore_defaults_shows_what_the_options_report
    journal = []
    options = VRX::Options.new(journal, inferredConstraints: true, fullText: true, autoRecalculateModel: true)
    owner = VRX::OptionsOwner.new(options, journal)
    _, shots = operate([["click", "Defaults"], ["snapshot"], ["close"]]) { gui.VRXGUIShowOptions(owner) }
    assert_equal [[:setDefaultSettings]], journal
    lines = shots.first
    assert_includes lines, "button: Generate inferred dimensions state=0"
    assert_includes lines, "button: Show full Varimet names state=0"
    assert_includes lines, "button: Update geometry after editing Varimet state=1"
    assert_includes lines, "radio: enabled=1 selected=0"
  end

  # A signal while a dialog is up ends the dialog, then takes its course: the interpreter ends as
  # the signal asks (an Interrupt for SIGINT), or the script's own trap runs.
  def test_a_signal_ends_the_dialog_and_takes_its_course
    rows = [
      ["TERM", "", ->(status, out, _err) { status.termsig == Signal.list["TERM"] && out == "up\n" }],
      ["INT", "", ->(status, _out, err) { status.termsig == Signal.list["INT"] && err.include?("Interrupt") }],
      ["TERM", "trap('TERM') { puts 'trapped'; exit 3 }; ", ->(status, out, _err) { status.exitstatus == 3 && out == "up\ntrapped\n" }]
    ]
    calls = ["VRXGUIShowError('x')", "VRXGUIShowConstraint([VRX::VRXConstraint.new(53, nil, nil, 2.5), 'D'])"]
    calls.product(rows).each do |call, (signal, trap, ended)|
      label = "#{call} #{signal} #{trap}"
      code = "#{trap}require 'vrxgui_test_robot'; VRXGUITestRobot.arm([['say', 'up']]); p VRXGUI.new.#{call}; puts 'after'"
      start_ruby(code) do |input, output, error, waiter|
        input.close
        assert IO.select([output], nil, nil, 30), "#{label}: the dialog did not come up"
        up = output.gets
        Process.kill(signal, waiter.pid)
        unless waiter.join(10)
          Process.kill("KILL", waiter.pid)
          flunk "#{label}: still running 10 s after the signal"
        end
        out = up.to_s + output.read
        err = error.read
        assert ended.call(waiter.value, out, err), "#{label}: #{waiter.value.inspect} #{out.inspect} #{err.inspect}"
      end
    end
  end

  # Without a window manager to measure, the toolkit draws the windows' title bars itself and
  # writes nothing to standard error, however many dialogs open.
  def test_opening_dialogs_writes_nothing_to_standard_error
    code = "require 'vrxgui_test_robot'; 2.times { VRXGUITestRobot.arm([['click', 'Okay']]); p VRXGUI.new.VRXGUIShowError('x') }"
    out, err, status = run_ruby(code)
    assert status.success?, err
    assert_equal "nil\nnil\n", out
    assert_empty err
  end

  def test_showing_twice_loads_the_dialog_again
    2.times do
      answer, shots = operate([["snapshot"], ["click", "Okay"]]) { gui.VRXGUIShowError("again") }
      assert_nil answer
      assert_includes shots.first, "label: again"
    end
  end

  def test_a_missing_resource_writes_the_warning_shows_the_alert_and_answers_nil
    calls = {
      "VRXGUIShowConstraint([VRX::VRXConstraint.new(51, nil, nil, 1), 'D'])" =>
        %w[showConstraintDialog VRXSKPGUIConstraintDialog],
      "VRXGUIShowOptions(Object.new)" => %w[showOptionsDialog VRXSKPGUIOptionsDialog],
      "VRXGUIShowError('x')" => %w[showErrorDialog VRXSKPGUIErrorDialog],
      "VRXGUIShowErrorWithHlink('x')" => %w[showErrorDialog VRXSKPGUIErrorHLinkDialog],
      "VRXGUIShowAbout" => %w[showAboutDialog VRXSKPGUIAboutDialog]
    }
    Dir.mktmpdir do |folder|
      FileUtils.cp(File.join(BUNDLE_DIR, "vrxskp_gui.so"), folder)
      FileUtils.mkdir_p(File.join(folder, "vrxskp_gui.bundle", "Resources"))
      calls.each do |call, (show, resource)|
        code = "require 'vrxgui_test_robot'; VRXGUITestRobot.arm([['snapshot'], ['click', 'OK']]); " \
               "p VRXGUI.new.#{call}; p VRXGUITestRobot.snapshots"
        out, err, status = run_ruby(code, folder: folder)
        assert status.success?, err
        answer, shots = out.lines
        assert_equal "nil\n", answer
        assert_includes shots, "Could not load #{resource} NIB file!"
        assert_includes err, "VRXSKP: #{show}: Warning! Could not load #{resource} NIB file!\n"
      end
    end
  end
end
