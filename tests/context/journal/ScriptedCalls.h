#ifndef SCRIPTEDCALLS_H
#define SCRIPTEDCALLS_H

// One caller's session through the public functions: objects, rigid sets, constraints of every
// creator, variables and white boxes, edits, removals with their cascades, failing calls and an
// apply. It writes the record dump "records.txt" before it removes its context, as a replay of
// its journal does (ReplayRecords.h). A solve and the reading of its results belong at the
// marked place once applying changes solves.
void runScriptedCalls();

#endif
