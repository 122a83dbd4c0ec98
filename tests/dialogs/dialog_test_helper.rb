# What the dialog bundle's Ruby tests share: the built bundle, the stand-in of the add-on and
# the strings file of the fixtures, loaded before the bundle as the modeller does.
require "minitest/autorun"
require "open3"
require "rbconfig"

BUNDLE_DIR = ENV.fetch("VRXGUI_BUNDLE_DIR")
ROBOT_DIR = ENV.fetch("VRXGUI_ROBOT_DIR")
TEST_DIR = __dir__
$LOAD_PATH.unshift(BUNDLE_DIR, ROBOT_DIR)
require_relative "vrx_stand_in"
Sketchup.resource_folder = File.join(TEST_DIR, "fixtures")
require "vrxskp_gui"

module DialogTestHelper
  # Runs Ruby code in a process of its own with the bundle loaded from folder.
  def run_ruby(code, folder: BUNDLE_DIR, env: {})
    Open3.capture3(env, "timeout", "60", RbConfig.ruby, "-e", prelude(folder) + code)
  end

  # The same process, started: yields its standard input, output and error and its waiter.
  def start_ruby(code, &block)
    Open3.popen3(RbConfig.ruby, "-e", prelude(BUNDLE_DIR) + code, &block)
  end

  def prelude(folder)
    "$stdout.sync = true; $LOAD_PATH.unshift(#{folder.dump}, #{ROBOT_DIR.dump}); " \
      "require #{File.join(TEST_DIR, 'vrx_stand_in').dump}; " \
      "Sketchup.resource_folder = #{File.join(TEST_DIR, 'fixtures').dump}; require 'vrxskp_gui'; "
  end
end
