#ifndef QNT3DCONTEXTOPTIONS_H
#define QNT3DCONTEXTOPTIONS_H

#include <cstdint>
#include <ostream>

#include "foundation/QNTString.h"

class QNTEPStream;

// The option record of one solver context, filled at construction from built-in defaults and
// the environment (QNT3D_SCR, TEMP), which is read again for every new record. Only the
// normalisation word, the branch mask and the two trace streams change afterwards. The
// streams belong to whoever set them; the record never closes or deletes them.
class QNT3DContextOptions {
public:
  QNT3DContextOptions();

  // Sets value to the empty text; false for a null name or an unset variable, else value
  // gets the variable's text (an empty text counts as set).
  static bool getEnvValue(char const* name, QNTString& value);
  // The default for a null name or an unset variable; else true exactly for "TRUE", "True"
  // and "true".
  static bool getBoolVariable(char const* name, bool defaultValue);

  // Reads the environment and resets every other field to its default.
  void acquireEnv();

  bool getValidateDisable() const { return validateDisable_ != 0; }
  bool getMucCalcBig() const { return mucCalcBig_ != 0; }
  bool getMUCBiconDecomposition() const { return MUCBiconDecomposition_ != 0; }
  bool getScr() const { return scr_ != 0; }
  bool getEnableExtendedReplay() const { return enableExtendedReplay_ != 0; }
  uint32_t getNormScale() const { return normScale_; }
  // Bit 0: normalise generated equations; bit 1: keep that in moving-under-constraints solves.
  bool getNormEquations() const { return (normScale_ & 1u) != 0; }
  bool getNormMUCEquations() const { return (normScale_ & 2u) != 0; }
  uint8_t getBranchMask() const { return branchMask_; }
  // The low 8 bits of the 32-bit fields.
  uint8_t getMUCHeuristicMask() const { return static_cast<uint8_t>(MUCHeuristicMask_ & 0xFFu); }
  uint8_t getDiagMask() const { return static_cast<uint8_t>(diagMask_ & 0xFFu); }
  uint8_t getUseADMask() const { return useADMask_; }
  int32_t getSubGeomSortOrder() const { return subGeomSortOrder_; }
  int32_t getStrongHRBranch() const { return strongHRBranch_; }
  int32_t getStrongHRMethod() const { return strongHRMethod_; }
  int32_t getStrongHRLevel() const { return strongHRLevel_; }
  // Negative: no limit.
  int32_t getBigDOFRReqSystem() const { return bigDOFRReqSystem_; }
  QNTString const& getTraceDir() const { return traceDir_; }
  std::ostream* getMainTraceStream() const { return mainTrace_; }
  QNTEPStream* getAdditionalTraceStream() const { return additionalTrace_; }

  void setNormScale(uint32_t word) { normScale_ = word; }
  void setBranchMask(uint8_t mask) { branchMask_ = mask; }
  void setMainTraceStream(std::ostream* stream) { mainTrace_ = stream; }
  void setAdditionalTraceStream(QNTEPStream* stream) { additionalTrace_ = stream; }

private:
  uint8_t validateDisable_;
  uint8_t mucCalcBig_;
  uint8_t MUCBiconDecomposition_;
  uint8_t scr_;
  uint8_t enableExtendedReplay_;
  uint32_t normScale_;
  uint8_t branchMask_;
  uint32_t MUCHeuristicMask_;
  uint32_t diagMask_;
  uint8_t useADMask_;
  int32_t subGeomSortOrder_;
  int32_t strongHRBranch_;
  int32_t strongHRMethod_;
  int32_t strongHRLevel_;
  int32_t bigDOFRReqSystem_;
  QNTString traceDir_;
  std::ostream* mainTrace_;
  QNTEPStream* additionalTrace_;
};

#endif
