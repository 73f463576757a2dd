#pragma once
// Makes "Text" nameable in scene files. Call once at start-up, before the first scene load; calling again
// is harmless. Fields, spelled as in Text.h:
//
//   color, raycastTarget (as every graphic), text, fontSize, alignment ("UpperLeft" ... "LowerRight"),
//   lineSpacing, richText, wrap, bestFit, minFontSize

namespace varunel {

void RegisterTextComponents();

}  // namespace varunel
