#ifndef QNTEPGLOBALSETTINGS_H
#define QNTEPGLOBALSETTINGS_H

#include <fstream>

// Trace bits of QNTEP_TRACE_MODE; each numerical component tests its own bit before writing.
enum QNTEPTraceBit {
  QNTEP_TRACE_DECOMPOSER = 1,
  QNTEP_TRACE_NEWTON = 2,
  QNTEP_TRACE_PROCESSOR = 4,
  QNTEP_TRACE_METHODS = 8,  // minimisations, Gauss-Jordan, singular value decomposition, solver facade
  QNTEP_TRACE_REDUCTION = 16
};

// The equation processor's process-wide switches, read from the environment once, and the
// shared trace file ".trace.txt" (opened only when tracing is asked for, and never through a
// link: QNTEPTraceFile).
//
// The one instance is a function-local static built on the first GetInstance call, so it
// exists whichever object files the linker keeps. Each tracing unit fetches it during its own
// static initialisation and caches the trace stream:
//   static std::ostream* pStream = QNTEPGlobalSettings::GetInstance().GetTraceStream();
class QNTEPGlobalSettings {
public:
  // Inline: the processor asks for its switches on every linear solve of a tiny system.
  static QNTEPGlobalSettings& GetInstance() {
    static QNTEPGlobalSettings options;
    return options;
  }

  // A new[] copy of the variable's value (the caller delete[]s it); null for a null name or
  // an unset variable.
  static char* GetEnvValue(char const* name);
  // The fallback for a null name or an unset variable; otherwise true exactly for "TRUE",
  // "True" and "true".
  static bool GetBoolVariable(char const* name, bool fallback);
  // False (value untouched) for a null name or an unset variable; otherwise the decimal
  // prefix of the text (0 when there is none) and true.
  static bool GetIntVariable(char const* name, int& value);

  int GetTraceMode() const { return traceMode; }
  // Also when it was never opened: output to it is then lost.
  std::ofstream* GetTraceStream() { return &traceStream; }
  bool UseDecomposer() const { return !noDecomposer; }
  bool UseRefOptimize() const { return !noRefOptimize; }

  ~QNTEPGlobalSettings();
  QNTEPGlobalSettings(QNTEPGlobalSettings const&) = delete;
  QNTEPGlobalSettings& operator=(QNTEPGlobalSettings const&) = delete;

private:
  QNTEPGlobalSettings();

  bool noDecomposer;
  bool noRefOptimize;
  int traceMode;
  std::ofstream traceStream;
};

#endif
