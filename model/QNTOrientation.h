#ifndef QNTORIENTATION_H
#define QNTORIENTATION_H

// Plain integer codes that a constraint carries per argument (orientation, measure mode) and
// once (alignment), with the characters of the constraint text form.
//
// Orientation and alignment: 0 none, 1 to be decided from the current geometry ("0"),
// 2 positive side or same direction ("+"), 3 negative side or opposite directions ("-");
// 4 ("!") and 5 ("*") are written but never read back.
// Measure mode: 0 none, 1 "S", 2 "C", 4 "H"; other codes (the context also uses 3) are
// written as a blank and never produced by reading.
typedef int QNTOrientation;
typedef int QNTAlignment;
typedef int QNTMeasureMode;

QNTOrientation charToOrient(char c);
QNTAlignment charToAlign(char c);
// "" for a code outside 0 to 5.
char const* orientToString(QNTOrientation code);
char const* alignToString(QNTAlignment code);

QNTMeasureMode charToDMode(char c);
char const* distanceModeToString(QNTMeasureMode code);

#endif
