#import "dialogs/VRXSKPGUIDialogOwner.h"
#import "dialogs/VRXSKPGUIModalSignals.h"

#include "dialogs/VRXSKPGUIMessages.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace {

// The interface resources lie in "vrxskp_gui.bundle/Resources" beside the extension itself.
NSBundle* resourceBundle() {
  static NSBundle* bundle = nil;
  if (bundle == nil) {
    Dl_info info;
    std::string folder = ".";
    if (dladdr(reinterpret_cast<void*>(&resourceBundle), &info) != 0 && info.dli_fname != nullptr) {
      folder = info.dli_fname;
      std::string::size_type slash = folder.rfind('/');
      folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
    }
    NSString* path = [NSString stringWithUTF8String:(folder + "/vrxskp_gui.bundle").c_str()];
    bundle = [[NSBundle alloc] initWithPath:path];
  }
  return bundle;
}

// Whether the X server behind DISPLAY can be reached, and whether a window manager runs there
// (one that follows the common window manager hints names itself on the root window).
struct XServer {
  bool reachable = false;
  bool managed = false;
};

XServer probeDisplay() {
  XServer server;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return server;
  server.reachable = true;
  Atom const check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check != None) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &left, &value) == Success) {
      server.managed = type == XA_WINDOW && count == 1;
    }
    if (value != nullptr) XFree(value);
  }
  XCloseDisplay(display);
  return server;
}

}  // namespace

bool VRXSKPGUIApplicationReady(const char* show, const char* resource) {
  if (NSApp != nil) return true;
  XServer const server = probeDisplay();
  if (!server.reachable) {
    std::fputs(VRXSKPGUINoDisplayError(show, resource).c_str(), stderr);
    return false;
  }
  if (!server.managed) {
    // No window manager frames the windows: the toolkit draws their title bars itself, instead
    // of waiting, for each of its window styles, for a frame that never comes and writing
    // "Failed to determine offsets for style N" to standard error. A setting of the user's wins.
    [[NSUserDefaults standardUserDefaults]
        registerDefaults:[NSDictionary dictionaryWithObject:@"NO" forKey:@"GSX11HandlesWindowDecorations"]];
  }
  // The toolkit's back end takes SIGINT and SIGTERM over as it starts: the interpreter keeps them.
  VRXSKPGUISignalHandlers const interpreters;
  [NSApplication sharedApplication];
  interpreters.restore();
  return NSApp != nil;
}

VALUE VRXSKPGUIRunShow(const char* show, const char* resource, VALUE (*body)(VALUE), VALUE argument) {
  NSAutoreleasePool* pool = [NSAutoreleasePool new];
  if (!VRXSKPGUIApplicationReady(show, resource)) {
    [pool release];
    return Qnil;
  }
  VALUE answer = Qnil;
  @try {
    answer = body(argument);
  } @catch (NSException* exception) {
    NSLog(@"VRXSKP: %s: Error! %@: %@", show, [exception name], [exception reason]);
    answer = Qnil;
  }
  [pool release];
  return answer;
}

@implementation VRXSKPGUIDialogOwner

- (void)dealloc {
  [topLevelObjects release];
  [super dealloc];
}

- (NSWindow*)dialogWindow {
  return nil;
}

- (void)beginController:(VALUE)argument {
  (void)argument;
}

- (BOOL)loadResource:(NSString*)name {
  NSNib* nib = [[NSNib alloc] initWithNibNamed:name bundle:resourceBundle()];
  if (nib == nil) return NO;
  NSArray* objects = nil;
  BOOL loaded = [nib instantiateNibWithOwner:self topLevelObjects:&objects];
  [nib release];
  if (loaded) topLevelObjects = [objects retain];
  return loaded && [self dialogWindow] != nil;
}

- (BOOL)showResource:(const char*)resource showMessage:(const char*)show argument:(VALUE)argument {
  // From before the first modal loop on, so that a signal on the way there is not lost either.
  VRXSKPGUIModalSignals signals;
  if ([self dialogWindow] == nil && ![self loadResource:[NSString stringWithUTF8String:resource]]) {
    NSLog(@"%s", VRXSKPGUIMissingResourceWarning(show, resource).c_str());
    NSAlert* alert = [[NSAlert alloc] init];
    [alert addButtonWithTitle:@"OK"];
    [alert setMessageText:[NSString stringWithUTF8String:VRXSKPGUIMissingResourceAlert(resource).c_str()]];
    [alert runModal];
    [alert release];
    return NO;
  }
  [self beginController:argument];
  [[self dialogWindow] center];
  if (signals.caught() == 0) [NSApp runModalForWindow:[self dialogWindow]];
  if (signals.caught() != 0) {
    // Ended by the signal, not by a button: closed as the close box would close it.
    [self endLive];
    [[self dialogWindow] close];
  }
  return YES;
}

- (void)endLive {
  [dlgController endLive];
}

- (void)buttonOKClicked:(id)sender {
  (void)sender;
  [NSApp stopModal];
  [self endLive];
  [[self dialogWindow] close];
}

- (BOOL)windowShouldClose:(id)sender {
  (void)sender;
  [NSApp stopModal];
  [self endLive];
  return YES;
}

@end
