#ifndef REPLAYRECORDS_H
#define REPLAYRECORDS_H

// Forced into a replayed journal: its closing QNT3DRemoveContext first writes the record dump
// ("records.txt" in the working folder), so that a replay's states can be compared with the run
// it replays.
#include "QNT3DPublicAPIExt.h"

extern "C" QNT3DInt qntReplayInspectAndRemove(QNT3DContext ctx);
#define QNT3DRemoveContext qntReplayInspectAndRemove

#endif
