/*
 * Supplies what all equation kinds share: the size of the variable space, a reusable comment
 * buffer, default answers for optional abilities, and two convenience operations that prepare
 * their arguments and pass them to the virtual Clone and Write of the concrete kind.
 */
#include "equations/QNTEPEquation.h"

#include <cstring>

#include "equations/nbstream.h"

QNTEPEquation::QNTEPEquation(unsigned int numberOfVariables)
    : numberOfVariables(numberOfVariables), commentRoom(0), comment(nullptr), hasComment(false) {}

QNTEPEquation::QNTEPEquation(QNTEPEquation const& other)
    : numberOfVariables(other.numberOfVariables), commentRoom(0), comment(nullptr), hasComment(false) {}

QNTEPEquation::~QNTEPEquation() { delete[] comment; }

bool QNTEPEquation::operator==(QNTEPEquation const& other) const { return this == &other; }

// The defaults from here to SubstVariable claim no special form and refuse the optional
// operations; a kind overrides those it supports.
bool QNTEPEquation::IsQuadratic() const { return false; }

bool QNTEPEquation::IsLinear() const { return false; }

bool QNTEPEquation::IsConstant() const { return false; }

QNTEPQuadraticEquation* QNTEPEquation::ConvertToQuadratic() const { return nullptr; }

bool QNTEPEquation::AbleToSubstituteLinear() const { return false; }

QNTEPEquation* QNTEPEquation::SubstVariable(unsigned int, unsigned int, double, double) { return nullptr; }

void QNTEPEquation::setComment(char const* text) {
  hasComment = text != nullptr;
  if (text == nullptr)
    return;
  size_t const length = std::strlen(text);
  // Equality also reallocates, because the terminator needs one more char. The object's own
  // comment is always shorter than the room, so passing getComment() back never frees the text
  // being read.
  if (length >= commentRoom) {
    delete[] comment;
    comment = new char[length + 1];
    commentRoom = static_cast<unsigned int>(length + 1);
  }
  std::memmove(comment, text, length + 1);
}

char const* QNTEPEquation::getComment() const { return hasComment ? comment : "Null"; }

// Inverts the table: with 4 old variables and globalIndex {2, 0}, map becomes {1, none, 0, none}.
// If an old index occurs twice, the later k wins.
QNTEPEquation* QNTEPEquation::CloneReverseMapping(unsigned int n, unsigned int const* globalIndex,
                                                  unsigned char const* fixed, double const* values) const {
  unsigned int size = GetNumberOfVariables();
  unsigned int* map = new unsigned int[size == 0 ? 1 : size];
  for (unsigned int i = 0; i < size; ++i)
    map[i] = QNTEP_NO_VARIABLE;
  for (unsigned int k = 0; k < n; ++k)
    if (globalIndex[k] < size)
      map[globalIndex[k]] = k;
  QNTEPEquation* copy = Clone(n, map, fixed, values);
  delete[] map;
  return copy;
}

void QNTEPEquation::Write(std::ostream& out) const {
  nbstream plain(out);
  Write(plain);
}
