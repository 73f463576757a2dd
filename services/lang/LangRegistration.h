#pragma once
// Makes "MutilangText" nameable in scene files, with the fields "Text", "tmp" (text widget handles), "Key"
// and "args" (strings). Call once at start-up, before the first scene load; calling again is harmless.

namespace varunel {

void RegisterLangComponents();

}  // namespace varunel
