#import "dialogs/VRXSKPGUIDialogOwner.h"

#include "dialogs/VRXSKPGUIMessages.h"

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

bool displayReachable() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XCloseDisplay(display);
  return true;
}

}  // namespace

bool VRXSKPGUIApplicationReady(const char* show, const char* resource) {
  if (NSApp != nil) return true;
  if (!displayReachable()) {
    std::fputs(VRXSKPGUINoDisplayError(show, resource).c_str(), stderr);
    return false;
  }
  [NSApplication sharedApplication];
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
  [NSApp runModalForWindow:[self dialogWindow]];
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
