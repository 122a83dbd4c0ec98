/*
 * Pins the exact wording of the texts reported when a dialog cannot be shown: a warning and an
 * alert for a resource that fails to load, and an error for a missing display. The tests compare
 * whole returned strings, trailing newlines included.
 */
#include "dialogs/VRXSKPGUIMessages.h"

#include <gtest/gtest.h>

TEST(DialogMessages, AMissingResourceWritesItsWarningAndAlert) {
  struct Case {
    char const* show;
    char const* resource;
    char const* warning;
    char const* alert;
  };
  // showErrorDialog appears with two resources, so the resource name has to be passed in and
  // cannot be worked out from the function's name.
  Case const cases[] = {
      {"showOptionsDialog", "VRXSKPGUIOptionsDialog",
       "VRXSKP: showOptionsDialog: Warning! Could not load VRXSKPGUIOptionsDialog NIB file!\n",
       "Could not load VRXSKPGUIOptionsDialog NIB file!"},
      {"showConstraintDialog", "VRXSKPGUIConstraintDialog",
       "VRXSKP: showConstraintDialog: Warning! Could not load VRXSKPGUIConstraintDialog NIB file!\n",
       "Could not load VRXSKPGUIConstraintDialog NIB file!"},
      {"showErrorDialog", "VRXSKPGUIErrorDialog",
       "VRXSKP: showErrorDialog: Warning! Could not load VRXSKPGUIErrorDialog NIB file!\n",
       "Could not load VRXSKPGUIErrorDialog NIB file!"},
      {"showErrorDialog", "VRXSKPGUIErrorHLinkDialog",
       "VRXSKP: showErrorDialog: Warning! Could not load VRXSKPGUIErrorHLinkDialog NIB file!\n",
       "Could not load VRXSKPGUIErrorHLinkDialog NIB file!"},
      {"showAboutDialog", "VRXSKPGUIAboutDialog",
       "VRXSKP: showAboutDialog: Warning! Could not load VRXSKPGUIAboutDialog NIB file!\n",
       "Could not load VRXSKPGUIAboutDialog NIB file!"},
  };
  for (Case const& c : cases) {
    EXPECT_EQ(c.warning, VRXSKPGUIMissingResourceWarning(c.show, c.resource));
    // The alert takes no function name and ends without a newline; the warning has both.
    EXPECT_EQ(c.alert, VRXSKPGUIMissingResourceAlert(c.resource));
  }
}

TEST(DialogMessages, AMissingDisplayNamesTheDialogAndTheCause) {
  EXPECT_EQ("VRXSKP: showAboutDialog: Error! No display to show VRXSKPGUIAboutDialog on: DISPLAY is "
            "unset or its X server cannot be reached.\n",
            VRXSKPGUINoDisplayError("showAboutDialog", "VRXSKPGUIAboutDialog"));
}
