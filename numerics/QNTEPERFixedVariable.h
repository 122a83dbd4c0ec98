#ifndef QNTEPERFIXEDVARIABLE_H
#define QNTEPERFIXEDVARIABLE_H

class QNTEPQuadraticEquation;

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
};

// A record with room for count variables (filled by the caller) and a clone of equation; it
// is linked behind previous (which may be null).
QNTEPERFixedVariable* CreateFixedVariables(unsigned int count, unsigned int equationIndex, unsigned int rule,
                                           QNTEPQuadraticEquation const* equation, QNTEPERFixedVariable* previous);
// The same, taking over expression (which may be null) instead of a clone.
QNTEPERFixedVariable* AdoptFixedVariables(unsigned int count, unsigned int equationIndex, unsigned int rule,
                                          QNTEPQuadraticEquation* expression, QNTEPERFixedVariable* previous);
// Frees the chain from head onwards; the record before head, if any, becomes the tail.
void RemoveFixedVariables(QNTEPERFixedVariable* head);

#endif
