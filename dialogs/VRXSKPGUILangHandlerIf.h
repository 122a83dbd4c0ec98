#import <Foundation/Foundation.h>

#include <string>

// The dialogs' access to the language table.
@interface VRXSKPGUILangHandlerIf : NSObject
+ (void)InitDictionary;
+ (const char*)GetString:(const char*)key;
@end

// A caption as an NSString, its bytes read as UTF-8 (empty when they are not UTF-8).
NSString* VRXSKPGUINSString(const char* text);
NSString* VRXSKPGUINSString(std::string const& text);
// The translation of a key as an NSString.
NSString* VRXSKPGUITranslated(const char* key);
