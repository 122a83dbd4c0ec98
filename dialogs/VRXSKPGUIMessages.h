#ifndef VRXSKPGUIMESSAGES_H
#define VRXSKPGUIMESSAGES_H

#include <string>

// What a dialog writes when it cannot be shown. show: the owner's show message, resource: the
// dialog's interface resource.
std::string VRXSKPGUIMissingResourceWarning(char const* show, char const* resource);
std::string VRXSKPGUIMissingResourceAlert(char const* resource);
std::string VRXSKPGUINoDisplayError(char const* show, char const* resource);

#endif
