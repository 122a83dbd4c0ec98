#import <AppKit/AppKit.h>

#include <ruby.h>

@protocol VRXSKPGUIDialogController
- (void)endLive;
@end

// What every dialog's owner does: load the dialog's interface resource with itself as the
// file's owner, let the controller begin, run the window modally, end on OK or the close box.
@interface VRXSKPGUIDialogOwner : NSObject {
@public
  id<VRXSKPGUIDialogController> dlgController;
  NSArray* topLevelObjects;
}
// The dialog's window member, as connected from the resource.
- (NSWindow*)dialogWindow;
// Sends the controller its beginLive message.
- (void)beginController:(VALUE)argument;
// Answers NO (after the warning and the alert) when the resource cannot be loaded.
- (BOOL)showResource:(const char*)resource showMessage:(const char*)show argument:(VALUE)argument;
- (void)endLive;
- (void)buttonOKClicked:(id)sender;
- (BOOL)windowShouldClose:(id)sender;
@end

// True when the application can show windows: false, with a message on standard error, when
// no X display can be opened (the toolkit would end the process).
bool VRXSKPGUIApplicationReady(const char* show, const char* resource);

// Runs a Show function's body with its Ruby argument inside an autorelease pool; a toolkit
// exception is logged and the answer is nil, so it never unwinds into the Ruby interpreter.
VALUE VRXSKPGUIRunShow(const char* show, const char* resource, VALUE (*body)(VALUE), VALUE argument);
