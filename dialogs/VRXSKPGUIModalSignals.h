#import <Foundation/Foundation.h>

#include <signal.h>

@class VRXSKPGUISignalWatcher;

// The process's handlers of SIGINT and SIGTERM as they were when this was made, put back by
// restore(). The toolkit's X11 back end sets handlers of its own when the application starts,
// which call the application's terminate: from inside the signal and leave the process running:
// the interpreter's handlers are put back after it.
class VRXSKPGUISignalHandlers {
public:
  static constexpr int COUNT = 2;
  static int const signals[COUNT];

  VRXSKPGUISignalHandlers();
  void restore() const;
  // Whether signal i has a handler of the process's own (not the default action, not ignored).
  bool handled(int i) const;

private:
  struct sigaction saved_[COUNT];
  bool read_[COUNT] = {false, false};
};

// While a dialog runs modally, SIGINT and SIGTERM cannot reach the interpreter: its handlers only
// note a signal for it to act on when it runs Ruby code again, which it does not before the
// dialog ends. One of these, alive around a dialog, takes over the signals that have a handler:
// a signal ends the modal loop, and when the guard goes the handlers are back and the signal is
// raised again for them, so that it takes its course (an Interrupt, a SignalException, a trap of
// the script's). A signal left at its default action or ignored is not touched: it ends the
// process or nothing, as ever.
class VRXSKPGUIModalSignals {
public:
  VRXSKPGUIModalSignals();
  ~VRXSKPGUIModalSignals();
  VRXSKPGUIModalSignals(VRXSKPGUIModalSignals const&) = delete;
  VRXSKPGUIModalSignals& operator=(VRXSKPGUIModalSignals const&) = delete;

  // The signal that came while the guard was alive, or 0.
  int caught() const;

private:
  VRXSKPGUISignalHandlers before_;
  bool active_ = false;
  VRXSKPGUISignalWatcher* watcher_ = nil;
};
