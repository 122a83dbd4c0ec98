/*
 * Builds the messages for a dialog that cannot be shown; the warning and the display error carry a
 * prefix and a line end for a text stream, the alert has neither.
 */
#include "dialogs/VRXSKPGUIMessages.h"

std::string VRXSKPGUIMissingResourceWarning(char const* show, char const* resource) {
  return std::string("VRXSKP: ") + show + ": Warning! Could not load " + resource + " NIB file!\n";
}

std::string VRXSKPGUIMissingResourceAlert(char const* resource) {
  return std::string("Could not load ") + resource + " NIB file!";
}

std::string VRXSKPGUINoDisplayError(char const* show, char const* resource) {
  return std::string("VRXSKP: ") + show + ": Error! No display to show " + resource +
         " on: DISPLAY is unset or its X server cannot be reached.\n";
}
