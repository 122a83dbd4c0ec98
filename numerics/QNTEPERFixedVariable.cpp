#include "numerics/QNTEPERFixedVariable.h"

#include "equations/QNTEPQuadraticEquation.h"

QNTEPERFixedVariable* CreateFixedVariables(unsigned int count, unsigned int equationIndex, unsigned int rule,
                                           QNTEPQuadraticEquation const* equation, QNTEPERFixedVariable* previous) {
  return AdoptFixedVariables(count, equationIndex, rule, equation != nullptr ? equation->CloneQuadratic() : nullptr,
                             previous);
}

QNTEPERFixedVariable* AdoptFixedVariables(unsigned int count, unsigned int equationIndex, unsigned int rule,
                                          QNTEPQuadraticEquation* expression, QNTEPERFixedVariable* previous) {
  QNTEPERFixedVariable* record = new QNTEPERFixedVariable;
  record->sequenceNumber = previous != nullptr ? previous->sequenceNumber + 1 : 0;
  record->count = count;
  record->variables = new unsigned int[count == 0 ? 1 : count]();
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
    delete[] head->variables;
    delete head->expression;
    delete head;
    head = next;
  }
}
