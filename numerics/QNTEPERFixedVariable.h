#ifndef QNTEPERFIXEDVARIABLE_H
#define QNTEPERFIXEDVARIABLE_H

#include <cstddef>

class QNTEPQuadraticEquation;

// Room for the records of one reduction, taken in chunks of the allocation hook: a reduction
// makes a record for every variable it determines, most of them for variables that occur in
// no equation, and one allocation each cost more than the rule that made them. The records
// taken from it are ended by RemoveFixedVariables, their room by Clear or Recycle.
class QNTEPERRecordPool {
public:
  QNTEPERRecordPool() = default;
  QNTEPERRecordPool(QNTEPERRecordPool const&) = delete;
  QNTEPERRecordPool& operator=(QNTEPERRecordPool const&) = delete;
  ~QNTEPERRecordPool() { Clear(); }

  // bytes of room aligned for any record.
  void* Take(std::size_t bytes);
  // Frees every chunk.
  void Clear();
  // Frees every chunk but the newest, whose room the next records take again: a reduction of
  // a tiny system, run for each part of a cut geometry, then allocates none.
  void Recycle();

private:
  struct Chunk {
    Chunk* next;
    std::size_t capacity;
    std::size_t used;
  };
  Chunk* _chunks = nullptr;
};

// One elimination of the equation reduction: the variables it determined, the rule and the
// equation that did it, and an expression that, evaluated at a full variable vector, gives
// their value. Records form a doubly linked chain in the order of elimination.
struct QNTEPERFixedVariable {
  unsigned int sequenceNumber;
  unsigned int count;
  unsigned int* variables;
  unsigned int rule;
  unsigned int equationIndex;
  QNTEPQuadraticEquation* expression;
  QNTEPERFixedVariable* next;
  QNTEPERFixedVariable* previous;
  bool pooled;  // its room belongs to a record pool
};

// A record with room for count variables (filled by the caller) and a clone of equation; it
// is linked behind previous (which may be null).
QNTEPERFixedVariable* CreateFixedVariables(unsigned int count, unsigned int equationIndex, unsigned int rule,
                                           QNTEPQuadraticEquation const* equation, QNTEPERFixedVariable* previous);
// The same, taking over expression (which may be null) instead of a clone.
QNTEPERFixedVariable* AdoptFixedVariables(unsigned int count, unsigned int equationIndex, unsigned int rule,
                                          QNTEPQuadraticEquation* expression, QNTEPERFixedVariable* previous);
// The same with an empty expression over numberOfVariables variables, room for terms terms,
// made in the record's own allocation (a record is made for every variable a reduction
// determines); that expression is not to be replaced. With a pool, the room comes from it.
QNTEPERFixedVariable* CreateFixedVariablesWithExpression(unsigned int count, unsigned int equationIndex,
                                                         unsigned int rule, unsigned int numberOfVariables,
                                                         unsigned int terms, QNTEPERFixedVariable* previous,
                                                         QNTEPERRecordPool* pool = nullptr);
// Frees the chain from head onwards (a pooled record's room stays with its pool); the record
// before head, if any, becomes the tail.
void RemoveFixedVariables(QNTEPERFixedVariable* head);

#endif
