/*
 * Turns a context into text, one line for its state and tolerances and one for each object, so
 * that two contexts can be compared as strings. The walk follows the context's own object order,
 * and optional fields appear only when the matching query succeeds. Writing to a file goes through
 * the same text.
 */
#include "RecordDump.h"

#include <cstdio>
#include <fstream>

#include "context/QNT3DExtContext.h"

namespace {
// Seventeen significant digits tell any two different finite doubles apart. The longest result has
// 24 characters, so the buffer is large enough.
std::string number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}
}  // namespace

std::string dumpRecords(QNT3DExtContext& ctx) {
  std::string out = "context state " + std::to_string(ctx.getCurrentState()) + " tolerances " +
                    number(ctx.getLinearTolerance()) + " " + number(ctx.getAngularTolerance()) + "\n";
  // Handle 0 ends the walk, and an empty context gives the first line alone.
  for (QNT3DObject h = ctx.getFirstObject(0xFFFFFFFFu, 0); h != 0; h = ctx.getNextObject(0xFFFFFFFFu, 0, h)) {
    out += std::to_string(h) + ": type " + std::to_string(ctx.getObjectType(h)) + " state " +
           std::to_string(ctx.getObjectState(h)) + " params";
    unsigned int const params = ctx.getObjectParamsCount(h);
    for (unsigned int i = 0; i < params && i < 16; ++i) {
      double v = 0;
      unsigned int const result = ctx.getObjectParamValue(h, i, &v);
      // A parameter that cannot be read leaves its result code in its place, such as #3, so the
      // later values keep their positions.
      out += " " + (result == 0 ? number(v) : "#" + std::to_string(result));
    }
    out += " args";
    for (unsigned int i = 0; i < ctx.getObjectArgsCount(h); ++i) out += " " + std::to_string(ctx.getObjectArg(h, i));
    out += " attributes";
    for (unsigned int i = 0; i < 6; ++i) out += " " + std::to_string(static_cast<int>(ctx.getObjectAttribute(h, i)));
    out += " axis " + std::to_string(ctx.getAxis(h)) + " id " + std::to_string(ctx.getObjectID(h)) + " variable " +
           std::to_string(ctx.getConstraintParameterVariable(h)) + " top " + std::to_string(ctx.getTopParentRigidSet(h)) +
           " help points " + std::to_string(ctx.getHelpPointsCount(h));
    unsigned char fixed = 0;
    // The unsigned char is promoted to int, so it is printed as a number and not as a character.
    if (ctx.isVariableFixed(h, &fixed) == 0) out += " fixed " + std::to_string(fixed);
    // Null means no text and adds no field, while an empty text still gives "text []".
    if (char const* text = ctx.getWhiteBox(h)) out += " text [" + std::string(text) + "]";
    double rotation[3][3];
    double translation[3];
    if (ctx.getTransformations(h, rotation, translation) == 0)
      out += " moved " + number(translation[0]) + " " + number(translation[1]) + " " + number(translation[2]);
    out += "\n";
  }
  return out;
}

bool writeRecordDump(QNT3DExtContext& ctx, char const* path) {
  std::ofstream file(path, std::ios::binary);
  file << dumpRecords(ctx);
  return static_cast<bool>(file);
}
