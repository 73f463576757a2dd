#pragma once
// Marks texts that may run past their rectangle or off the screen on purpose (a scrolling list's content,
// a marquee): the texts on this object and beneath it are left out of the layout check (LayoutCheck.h).
// Everything else is expected to fit, in every language and screen shape.

#include "engine/core/Behaviour.h"

namespace varunel {

class OverflowAllowed : public Behaviour {};

}  // namespace varunel
