# The bundle's Ruby surface without a display: its classes, the language table and the clear
# error that replaces every dialog when no X display can be reached.
require_relative "dialog_test_helper"

class VRXGUISurfaceTest < Minitest::Test
  include DialogTestHelper

  def test_loading_defines_the_two_classes_and_their_methods
    assert_equal Object, VRXGUI.superclass
    assert_equal Object, VRXGUI_LangHandler.superclass
    assert_equal %i[VRXGUIShowAbout VRXGUIShowConstraint VRXGUIShowError VRXGUIShowErrorWithHlink VRXGUIShowOptions],
                 VRXGUI.instance_methods(false).sort
    assert_equal [:GetString], VRXGUI_LangHandler.instance_methods(false)
    assert_equal 1, VRXGUI.instance_method(:VRXGUIShowConstraint).arity
    assert_equal 0, VRXGUI.instance_method(:VRXGUIShowAbout).arity
  end

  def test_get_string_translates_through_the_strings_file
    handler = VRXGUI_LangHandler.new
    assert_equal "Okay", handler.GetString("OK")
    assert_equal "No space is left on the disk", handler.GetString("The disk is full")
    assert_equal Encoding::UTF_8, handler.GetString("OK").encoding
  end

  def test_get_string_of_an_unknown_key_answers_a_copy_of_the_key
    key = +"Not in the strings file °"
    answer = VRXGUI_LangHandler.new.GetString(key)
    assert_equal key, answer
    refute_same key, answer
    key << "!"
    assert_equal "Not in the strings file °", VRXGUI_LangHandler.new.GetString("Not in the strings file °")
  end

  # Not cut at a NUL byte, which ends every key of the table, nor retagged.
  def test_get_string_of_a_key_the_table_cannot_hold_answers_a_copy_of_the_key
    ["OK\0Z", "abc\0def", "OK".encode("UTF-16LE"), "\xFFOK\xFE".b].each do |key|
      answer = VRXGUI_LangHandler.new.GetString(key)
      assert_equal key, answer, key.inspect
      assert_equal key.encoding, answer.encoding, key.inspect
      refute_same key, answer
    end
  end

  def test_get_string_of_anything_but_a_string_is_nil
    assert_nil VRXGUI_LangHandler.new.GetString(42)
    assert_nil VRXGUI_LangHandler.new.GetString(nil)
  end

  def test_without_a_strings_file_every_key_stands_for_itself
    stand_in = File.join(TEST_DIR, "vrx_stand_in").dump
    ["require #{stand_in}; Sketchup.resource_folder = '/nonexistent'; ", ""].each do |host|
      out, err, status = Open3.capture3(RbConfig.ruby, "-e",
                                        "$LOAD_PATH.unshift(#{BUNDLE_DIR.dump}); #{host}require 'vrxskp_gui'; " \
                                        "p VRXGUI_LangHandler.new.GetString('OK')")
      assert status.success?, err
      assert_equal "\"OK\"\n", out
      assert_empty err
    end
  end

  def test_without_a_display_every_dialog_writes_a_clear_error_and_answers_nil
    calls = {
      "VRXGUIShowError('x')" => %w[showErrorDialog VRXSKPGUIErrorDialog],
      "VRXGUIShowErrorWithHlink('x')" => %w[showErrorDialog VRXSKPGUIErrorHLinkDialog],
      "VRXGUIShowAbout" => %w[showAboutDialog VRXSKPGUIAboutDialog],
      "VRXGUIShowOptions(Object.new)" => %w[showOptionsDialog VRXSKPGUIOptionsDialog],
      "VRXGUIShowConstraint([VRX::VRXConstraint.new(51, nil, nil, 1), 'D'])" =>
        %w[showConstraintDialog VRXSKPGUIConstraintDialog]
    }
    calls.each do |call, (show, resource)|
      [{ "DISPLAY" => nil }, { "DISPLAY" => ":4711" }].each do |env|
        out, err, status = run_ruby("p VRXGUI.new.#{call}; puts 'alive'", env: env)
        assert status.success?, "#{call} #{env}: #{err}"
        assert_equal "nil\nalive\n", out
        assert_includes err, "VRXSKP: #{show}: Error! No display to show #{resource} on: " \
                             "DISPLAY is unset or its X server cannot be reached.\n"
      end
    end
  end

  def test_the_bundle_exports_only_its_entry
    symbols = `nm -D --defined-only #{File.join(BUNDLE_DIR, 'vrxskp_gui.so')}`.lines.map { |l| l.split.last }
    assert_equal ["Init_vrxskp_gui"], symbols
  end
end
