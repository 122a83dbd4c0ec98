#ifndef VRXGUISTORETEXT_H
#define VRXGUISTORETEXT_H

// Copies text into an owned buffer of length + 1 bytes, allocating anew only when the length
// changes; text may be a part of the stored text. A null text changes nothing; when memory
// runs out the old text stays. False then.
bool VRXGUIStoreText(char*& buffer, int& length, char const* text);
void VRXGUIFreeText(char*& buffer, int& length);
inline char const* VRXGUITextOf(char const* buffer) { return buffer ? buffer : ""; }

#endif
