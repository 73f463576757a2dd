#pragma once
// Overrides what an object asks of the layout group it sits in (and of a content-size fitter on it):
// each size left at −1 keeps the value the object's own content gives (its layout group or its text).
// `ignoreLayout` takes the object out of its parent's layout altogether.

#include "engine/core/Behaviour.h"

namespace varunel {

class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    // Shares of the space left over once every child has its preferred size.
    float flexibleWidth = -1;
    float flexibleHeight = -1;
};

}  // namespace varunel
