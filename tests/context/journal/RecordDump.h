#ifndef RECORDDUMP_H
#define RECORDDUMP_H

#include <string>

class QNT3DExtContext;

// A text of everything a caller can read back from a context: every live record with its type,
// state, parameters, arguments, attributes, axis, identifier, binding, rigid set and text, and
// the context's state. Two runs of the same calls give the same text.
std::string dumpRecords(QNT3DExtContext& ctx);
bool writeRecordDump(QNT3DExtContext& ctx, char const* path);

#endif
