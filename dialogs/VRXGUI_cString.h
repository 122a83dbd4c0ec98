#ifndef VRXGUI_CSTRING_H
#define VRXGUI_CSTRING_H

// An owning copy of a NUL-terminated narrow text: the language table's keys and translations.
class VRXGUI_cString {
public:
  VRXGUI_cString(char const* text);
  VRXGUI_cString(VRXGUI_cString const& other);
  ~VRXGUI_cString();

  VRXGUI_cString& operator=(VRXGUI_cString const& other);
  VRXGUI_cString& operator=(char const* text);

  char const* GetString() const { return text_; }
  bool operator<(VRXGUI_cString const& other) const;

private:
  static char* copyOf(char const* text);

  char* text_;
};

#endif
