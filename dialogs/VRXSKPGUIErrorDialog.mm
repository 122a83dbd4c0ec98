#import "dialogs/VRXSKPGUIErrorDialog.h"

#import "dialogs/NSAttributedString+Hyperlink.h"
#import "dialogs/VRXSKPGUILangHandlerIf.h"

#include "dialogs/VRXGUIRuby.h"

@implementation VRXSKPGUIErrorDialogController

- (void)showTexts:(VRXSKPGUIErrorTexts const&)texts {
  [dlgWindow setTitle:VRXSKPGUINSString(texts.title)];
  [okBtn setTitle:VRXSKPGUINSString(texts.ok)];
  [messageText setStringValue:VRXSKPGUINSString(texts.message)];
}

- (void)beginLive:(VALUE)message {
  data = VRXSKPGUICreateErrorDialogData();
  if (data == nullptr) return;
  std::string text;
  if (VRXGUIText(message, text)) VRXSKPGUISetMessageText(data, text.c_str());
  [self showTexts:VRXSKPGUIErrorDialogTexts(*data)];
}

- (void)endLive {
  VRXSKPGUIRemoveErrorDialogData(data);
  data = nullptr;
}

@end

@implementation VRXSKPGUIErrorHLinkDialogController

- (void)showTexts:(VRXSKPGUIErrorTexts const&)texts {
  [super showTexts:texts];
  [hlinkPrompt setStringValue:VRXSKPGUINSString(texts.prompt)];
  [self setHyperLinkText:hlinkText WithText:VRXSKPGUINSString(texts.linkText)
                 WithURL:VRXSKPGUINSString(texts.linkAddress)];
}

- (void)setHyperLinkText:(NSTextField*)field WithText:(NSString*)text WithURL:(NSString*)address {
  VRXSKPGUISetHyperLink(field, text, address);
}

@end

@implementation VRXSKPGUIErrorDialogOwner

- (NSWindow*)dialogWindow {
  return errorDialog;
}

- (const char*)resourceName {
  return "VRXSKPGUIErrorDialog";
}

- (void)beginController:(VALUE)message {
  [(VRXSKPGUIErrorDialogController*)dlgController beginLive:message];
}

- (BOOL)showErrorDialog:(VALUE)message {
  return [self showResource:[self resourceName] showMessage:"showErrorDialog" argument:message];
}

// The error dialogs close only through OK.
- (BOOL)windowShouldClose:(id)sender {
  (void)sender;
  return NO;
}

@end

@implementation VRXSKPGUIErrorHLinkDialogOwner

- (const char*)resourceName {
  return "VRXSKPGUIErrorHLinkDialog";
}

@end
