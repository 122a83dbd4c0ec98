#include "dialogs/VRXGUIStoreText.h"

#include <cstring>
#include <new>

bool VRXGUIStoreText(char*& buffer, int& length, char const* text) {
  if (text == nullptr) return false;
  std::size_t size = std::strlen(text);
  if (buffer == nullptr || size != static_cast<std::size_t>(length)) {
    char* fresh = new (std::nothrow) char[size + 1];
    if (fresh == nullptr) return false;
    delete[] buffer;
    buffer = fresh;
    length = static_cast<int>(size);
  }
  std::memcpy(buffer, text, size + 1);
  return true;
}

void VRXGUIFreeText(char*& buffer, int& length) {
  delete[] buffer;
  buffer = nullptr;
  length = 0;
}
