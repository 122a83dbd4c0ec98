#import <AppKit/AppKit.h>

@interface NSAttributedString (Hyperlink)
// Blue, single underlined, centred text whose link is the address.
+ (id)hyperlinkFromString:(NSString*)text withURL:(NSURL*)url;
@end

// Lets the field show the link and be clicked: text with the address, neither translated.
void VRXSKPGUISetHyperLink(NSTextField* field, NSString* text, NSString* address);
