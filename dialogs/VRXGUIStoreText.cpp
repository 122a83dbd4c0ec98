#include "dialogs/VRXGUIStoreText.h"

#include <cstring>
#include <new>

bool VRXGUIStoreText(char*& buffer, int& length, char const* text) {
  if (text == nullptr) return false;
  std::size_t size = std::strlen(text);
  // The text may lie inside the buffer (a part of the stored text): it is read before the
  // buffer is freed, and moved, not copied, into a buffer it shares.
  if (buffer != nullptr && size == static_cast<std::size_t>(length)) {
    std::memmove(buffer, text, size + 1);
    return true;
  }
  char* fresh = new (std::nothrow) char[size + 1];
  if (fresh == nullptr) return false;
  std::memcpy(fresh, text, size + 1);
  delete[] buffer;
  buffer = fresh;
  length = static_cast<int>(size);
  return true;
}

void VRXGUIFreeText(char*& buffer, int& length) {
  delete[] buffer;
  buffer = nullptr;
  length = 0;
}
