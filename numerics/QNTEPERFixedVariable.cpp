#include "numerics/QNTEPERFixedVariable.h"

#include <algorithm>
#include <new>

#include "equations/QNTEPQuadraticEquation.h"

QNTEPERFixedVariable* CreateFixedVariables(unsigned int count, unsigned int equationIndex, unsigned int rule,
                                           QNTEPQuadraticEquation const* equation, QNTEPERFixedVariable* previous) {
  return AdoptFixedVariables(count, equationIndex, rule, equation != nullptr ? equation->CloneQuadratic() : nullptr,
                             previous);
}

QNTEPERFixedVariable* AdoptFixedVariables(unsigned int count, unsigned int equationIndex, unsigned int rule,
                                          QNTEPQuadraticEquation* expression, QNTEPERFixedVariable* previous) {
  // The record and its variables share one allocation.
  std::size_t const slots = count == 0 ? 1 : count;
  void* block = ::operator new(sizeof(QNTEPERFixedVariable) + slots * sizeof(unsigned int));
  QNTEPERFixedVariable* record = new (block) QNTEPERFixedVariable;
  record->sequenceNumber = previous != nullptr ? previous->sequenceNumber + 1 : 0;
  record->count = count;
  record->variables = reinterpret_cast<unsigned int*>(record + 1);
  std::fill_n(record->variables, slots, 0u);
  record->rule = rule;
  record->equationIndex = equationIndex;
  record->expression = expression;
  record->next = nullptr;
  record->previous = previous;
  if (previous != nullptr)
    previous->next = record;
  return record;
}

void RemoveFixedVariables(QNTEPERFixedVariable* head) {
  if (head != nullptr && head->previous != nullptr)
    head->previous->next = nullptr;
  while (head != nullptr) {
    QNTEPERFixedVariable* next = head->next;
    delete head->expression;
    head->~QNTEPERFixedVariable();
    ::operator delete(head);
    head = next;
  }
}
