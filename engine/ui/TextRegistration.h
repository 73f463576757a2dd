#pragma once
// Makes "Text" nameable in scene files. Call once at start-up, before the first scene load; calling again
// is harmless. Fields, spelled as in Text.h:
//
//   text, fontSize, color, alignment ("UpperLeft" ... "LowerRight"), lineSpacing, richText, wrap,
//   bestFit, minFontSize, raycastTarget

namespace varunel {

void RegisterTextComponents();

}  // namespace varunel
