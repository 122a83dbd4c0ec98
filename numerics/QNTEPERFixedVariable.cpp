/*
 * Allocates the records of eliminated variables, links them into a doubly linked chain and
 * releases them again, and manages the pool their room may come from. The creating functions all
 * go through makeRecord, which puts the record, an optional in-place expression and the variable
 * indices into one block. RemoveFixedVariables works out from each record how its expression and
 * its block have to be released. Pooled records must be ended before their pool is cleared or
 * recycled, because the pool frees raw room and runs no destructors.
 */
#include "numerics/QNTEPERFixedVariable.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "equations/QNTEPQuadraticEquation.h"

QNTEPERFixedVariable* CreateFixedVariables(unsigned int count, unsigned int equationIndex, unsigned int rule,
                                           QNTEPQuadraticEquation const* equation, QNTEPERFixedVariable* previous) {
  // The clone belongs to the record and is deleted with it; a null equation gives a record with a
  // null expression.
  return AdoptFixedVariables(count, equationIndex, rule, equation != nullptr ? equation->CloneQuadratic() : nullptr,
                             previous);
}

namespace {

// A record's own expression lies right behind it, its variables behind that.
constexpr std::size_t expressionOffset =
    (sizeof(QNTEPERFixedVariable) + alignof(QNTEPQuadraticEquation) - 1) / alignof(QNTEPQuadraticEquation) *
    alignof(QNTEPQuadraticEquation);
constexpr std::size_t variablesWithExpressionOffset = expressionOffset + sizeof(QNTEPQuadraticEquation);
static_assert(variablesWithExpressionOffset % alignof(unsigned int) == 0, "variables out of alignment");

QNTEPQuadraticEquation* ownExpression(QNTEPERFixedVariable* record) {
  return reinterpret_cast<QNTEPQuadraticEquation*>(reinterpret_cast<unsigned char*>(record) + expressionOffset);
}

// The record and its variables in one allocation, with room for an expression between them
// when withExpression holds.
QNTEPERFixedVariable* makeRecord(unsigned int count, unsigned int equationIndex, unsigned int rule,
                                 bool withExpression, QNTEPERFixedVariable* previous,
                                 QNTEPERRecordPool* pool = nullptr) {
  // A count of 0 still gets one zeroed slot, so variables[0] can be read in any record.
  std::size_t const slots = count == 0 ? 1 : count;
  std::size_t const variablesOffset = withExpression ? variablesWithExpressionOffset : sizeof(QNTEPERFixedVariable);
  std::size_t const bytes = variablesOffset + slots * sizeof(unsigned int);
  void* block = pool != nullptr ? pool->Take(bytes) : ::operator new(bytes);
  // The fields start out indeterminate and are all assigned below; a new field needs its
  // assignment here too.
  QNTEPERFixedVariable* record = new (block) QNTEPERFixedVariable;
  record->pooled = pool != nullptr;
  record->sequenceNumber = previous != nullptr ? previous->sequenceNumber + 1 : 0;
  record->count = count;
  record->variables = reinterpret_cast<unsigned int*>(static_cast<unsigned char*>(block) + variablesOffset);
  std::fill_n(record->variables, slots, 0u);
  record->rule = rule;
  record->equationIndex = equationIndex;
  record->expression = nullptr;
  record->next = nullptr;
  record->previous = previous;
  // This overwrites previous->next, so previous has to be the tail: records behind it would drop
  // out of the chain.
  if (previous != nullptr)
    previous->next = record;
  return record;
}

}  // namespace

QNTEPERFixedVariable* AdoptFixedVariables(unsigned int count, unsigned int equationIndex, unsigned int rule,
                                          QNTEPQuadraticEquation* expression, QNTEPERFixedVariable* previous) {
  QNTEPERFixedVariable* record = makeRecord(count, equationIndex, rule, false, previous);
  record->expression = expression;
  return record;
}

QNTEPERFixedVariable* CreateFixedVariablesWithExpression(unsigned int count, unsigned int equationIndex,
                                                         unsigned int rule, unsigned int numberOfVariables,
                                                         unsigned int terms, QNTEPERFixedVariable* previous,
                                                         QNTEPERRecordPool* pool) {
  QNTEPERFixedVariable* record = makeRecord(count, equationIndex, rule, true, previous, pool);
  record->expression = new (ownExpression(record)) QNTEPQuadraticEquation(numberOfVariables, terms);
  return record;
}

void RemoveFixedVariables(QNTEPERFixedVariable* head) {
  if (head != nullptr && head->previous != nullptr)
    head->previous->next = nullptr;
  while (head != nullptr) {
    QNTEPERFixedVariable* next = head->next;
    // An expression at the record's own inner address shares the record's block and is only
    // destroyed. One made elsewhere was handed over and is deleted; a null one takes that branch
    // too, where delete does nothing.
    if (head->expression == ownExpression(head))
      head->expression->~QNTEPQuadraticEquation();
    else
      delete head->expression;
    // Read before the destructor ends the record's lifetime.
    bool const pooled = head->pooled;
    head->~QNTEPERFixedVariable();
    if (!pooled)
      ::operator delete(head);
    head = next;
  }
}

namespace {

// A chunk holds this many bytes of records at least, a few records: with its header it stays
// within the blocks that the allocator keeps for reuse, where a larger one costs a full
// allocation of its own.
constexpr std::size_t kChunkRoom = 960;
constexpr std::size_t kAlignment = alignof(std::max_align_t);

// Rounds up to a multiple of kAlignment: with 16, 20 bytes become 32 and 32 stay 32.
std::size_t aligned(std::size_t bytes) { return (bytes + kAlignment - 1) / kAlignment * kAlignment; }

}  // namespace

void* QNTEPERRecordPool::Take(std::size_t bytes) {
  bytes = aligned(bytes);
  std::size_t const header = aligned(sizeof(Chunk));
  // Only the newest chunk is tried; room left in older ones stays unused. used never exceeds
  // capacity, so the subtraction cannot wrap.
  if (_chunks == nullptr || _chunks->capacity - _chunks->used < bytes) {
    std::size_t const capacity = bytes > kChunkRoom ? bytes : kChunkRoom;
    Chunk* chunk = static_cast<Chunk*>(::operator new(header + capacity));
    chunk->next = _chunks;
    chunk->capacity = capacity;
    chunk->used = 0;
    _chunks = chunk;
  }
  void* room = reinterpret_cast<unsigned char*>(_chunks) + header + _chunks->used;
  _chunks->used += bytes;
  return room;
}

void QNTEPERRecordPool::Clear() {
  while (_chunks != nullptr) {
    Chunk* next = _chunks->next;
    ::operator delete(_chunks);
    _chunks = next;
  }
}

void QNTEPERRecordPool::Recycle() {
  if (_chunks == nullptr)
    return;
  // The newest chunk is unlinked first, so that Clear frees only the older ones.
  Chunk* newest = _chunks;
  _chunks = newest->next;
  Clear();
  newest->next = nullptr;
  newest->used = 0;
  _chunks = newest;
}
