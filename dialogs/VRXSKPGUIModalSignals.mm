#import "dialogs/VRXSKPGUIModalSignals.h"

#import <AppKit/AppKit.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

int const VRXSKPGUISignalHandlers::signals[COUNT] = {SIGINT, SIGTERM};

namespace {

// A signal handler reaches only process-wide state: the signal that came and the pipe whose
// other end the run loop watches. One guard is active at a time (dialogs are modal).
volatile sig_atomic_t caughtSignal = 0;
int wakeUp[2] = {-1, -1};

void noteSignal(int signal) {
  int const saved = errno;
  caughtSignal = signal;
  char const byte = 1;
  // A full pipe already holds a wake-up; nothing is lost by dropping this one.
  ssize_t const written = ::write(wakeUp[1], &byte, 1);
  (void)written;
  errno = saved;
}

}  // namespace

VRXSKPGUISignalHandlers::VRXSKPGUISignalHandlers() {
  for (int i = 0; i < COUNT; ++i) read_[i] = ::sigaction(signals[i], nullptr, &saved_[i]) == 0;
}

void VRXSKPGUISignalHandlers::restore() const {
  for (int i = 0; i < COUNT; ++i) {
    if (read_[i]) ::sigaction(signals[i], &saved_[i], nullptr);
  }
}

bool VRXSKPGUISignalHandlers::handled(int i) const {
  if (!read_[i]) return false;
  if ((saved_[i].sa_flags & SA_SIGINFO) != 0) return saved_[i].sa_sigaction != nullptr;
  return saved_[i].sa_handler != SIG_DFL && saved_[i].sa_handler != SIG_IGN;
}

// Ends the running modal loop when the pipe says a signal came. It owns the pipe's reading end.
@interface VRXSKPGUISignalWatcher : NSObject {
  NSFileHandle* pipe;
}
- (id)initWithDescriptor:(int)descriptor;
// Stops watching and closes the reading end.
- (void)stopWatching;
@end

@implementation VRXSKPGUISignalWatcher

- (NSArray*)modes {
  return [NSArray arrayWithObjects:NSDefaultRunLoopMode, NSModalPanelRunLoopMode, NSEventTrackingRunLoopMode, nil];
}

- (id)initWithDescriptor:(int)descriptor {
  if ((self = [super init]) == nil) return nil;
  pipe = [[NSFileHandle alloc] initWithFileDescriptor:descriptor closeOnDealloc:NO];
  [[NSNotificationCenter defaultCenter] addObserver:self selector:@selector(signalled:)
                                               name:NSFileHandleDataAvailableNotification object:pipe];
  [pipe waitForDataInBackgroundAndNotifyForModes:[self modes]];
  return self;
}

- (void)signalled:(NSNotification*)notification {
  (void)notification;
  char bytes[16];
  while (::read(wakeUp[0], bytes, sizeof bytes) > 0) {
  }
  if ([NSApp modalWindow] != nil) {
    [NSApp abortModal];
    // The loop looks at its state again only once an event wakes it.
    [NSApp postEvent:[NSEvent otherEventWithType:NSApplicationDefined location:NSMakePoint(0, 0) modifierFlags:0
                                       timestamp:0 windowNumber:0 context:nil subtype:0 data1:0 data2:0]
             atStart:NO];
  }
  [pipe waitForDataInBackgroundAndNotifyForModes:[self modes]];
}

- (void)stopWatching {
  [[NSNotificationCenter defaultCenter] removeObserver:self];
  [pipe closeFile];
  [pipe release];
  pipe = nil;
}

@end

VRXSKPGUIModalSignals::VRXSKPGUIModalSignals() {
  if (wakeUp[0] >= 0 || ::pipe(wakeUp) != 0) return;
  for (int end : wakeUp) ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
  for (int end : wakeUp) ::fcntl(end, F_SETFD, FD_CLOEXEC);
  active_ = true;
  caughtSignal = 0;
  watcher_ = [[VRXSKPGUISignalWatcher alloc] initWithDescriptor:wakeUp[0]];
  struct sigaction noted {};
  noted.sa_handler = noteSignal;
  sigemptyset(&noted.sa_mask);
  noted.sa_flags = SA_RESTART;
  for (int i = 0; i < VRXSKPGUISignalHandlers::COUNT; ++i) {
    if (before_.handled(i)) ::sigaction(VRXSKPGUISignalHandlers::signals[i], &noted, nullptr);
  }
}

VRXSKPGUIModalSignals::~VRXSKPGUIModalSignals() {
  if (!active_) return;
  before_.restore();
  [watcher_ stopWatching];
  [watcher_ release];
  ::close(wakeUp[1]);
  wakeUp[0] = wakeUp[1] = -1;
  int const signal = caughtSignal;
  caughtSignal = 0;
  // The handlers that were set take it now, as if it came this moment.
  if (signal != 0) ::raise(signal);
}

int VRXSKPGUIModalSignals::caught() const { return active_ ? static_cast<int>(caughtSignal) : 0; }
