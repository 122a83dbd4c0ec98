# Opens the error dialog of the dialog bundle that comes first on the load path and prints the
# bundle's path and what the window showed. When the dialog's interface cannot be loaded, the
# alert that stands in for it is closed by its "OK", so that the run ends either way.
require_relative "../dialogs/vrx_stand_in"
Sketchup.resource_folder = File.join(__dir__, "..", "dialogs", "fixtures")
require "vrxskp_gui"
require "vrxgui_test_robot"

VRXGUITestRobot.arm([["snapshot"], ["click", "Okay"], ["click", "OK"]])
VRXGUI.new.VRXGUIShowError("The disk is full")
puts $LOADED_FEATURES.grep(/vrxskp_gui/)
puts VRXGUITestRobot.snapshots
