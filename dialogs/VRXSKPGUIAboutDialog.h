/*
 * Declares the about window in two halves: the owner, which inherits loading the resource and
 * running the window modally, and the controller, which holds the window's controls, their
 * prepared captions and the data record. Its beginLive takes no argument, as the window shows
 * nothing of the caller's.
 */
#import "dialogs/VRXSKPGUIDialogOwner.h"

#include "dialogs/VRXSKPGUIAboutDialogData.h"

@interface VRXSKPGUIAboutDialogController : NSObject <VRXSKPGUIDialogController> {
@public
  NSWindow* dlgWindow;
  NSString* windowTitleCapt;
  NSButton* okButton;
  NSString* okButtonCapt;
  NSTextField* titleText;
  NSString* titleTextCapt;
  NSTextField* tavexText;
  NSString* tavexTextCapt;
  NSTextField* versionText;
  NSString* versionTextCapt;
  NSTextField* buildText;
  NSString* buildTextCapt;
  NSTextField* varimetHLink;
  NSTextField* helpPageHLink;
  NSString* helpPageCapt;
  VRXSKPGUIADD* data;
}
- (void)beginLive;
- (void)endLive;
- (void)prepareLocalizedStrings;
- (void)setHyperLinkText:(NSTextField*)field WithText:(NSString*)text WithURL:(NSString*)address;
@end

@interface VRXSKPGUIAboutDialogOwner : VRXSKPGUIDialogOwner {
@public
  NSWindow* aboutDialog;
}
- (BOOL)showAboutDialog;
@end
