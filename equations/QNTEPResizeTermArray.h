#ifndef QNTEPRESIZETERMARRAY_H
#define QNTEPRESIZETERMARRAY_H

#include <algorithm>

// The Resize of the equation kinds that keep their terms in a flat array: a fresh array of
// newCapacity slots (never fewer than the count in use, so no term is dropped) holding the
// terms in use.
template <class T>
void QNTEPResizeTermArray(T*& items, unsigned int& capacity, unsigned int count, unsigned int newCapacity) {
  if (newCapacity < count)
    newCapacity = count;
  T* grown = new T[newCapacity];
  std::copy(items, items + count, grown);
  delete[] items;
  items = grown;
  capacity = newCapacity;
}

#endif
