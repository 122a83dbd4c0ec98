/*
 * Writes the record dump while the context still exists, then removes it and passes on the result;
 * including the API header rather than ReplayRecords.h keeps the macro from turning the last call
 * into a call of itself.
 */
#include "QNT3DPublicAPIExt.h"
#include "RecordDump.h"

extern "C" QNT3DInt qntReplayInspectAndRemove(QNT3DContext ctx) {
  if (ctx != nullptr) writeRecordDump(*ctx, "records.txt");
  return QNT3DRemoveContext(ctx);
}
