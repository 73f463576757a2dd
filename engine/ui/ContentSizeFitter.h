#pragma once
// Sizes its own object to what its content asks (LayoutUtility: its layout group's children, or its text):
// per axis, unconstrained (left alone), the minimum or the preferred size. The size is set around the
// pivot, so a top-pivoted list grows downwards. Typical uses: a label that fits its text, a scroll view's
// content that grows with its layout group's children.

#include "engine/base/EnumNames.h"
#include "engine/ui/LayoutController.h"

namespace varunel {

class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void ApplyLayout(int axis) override;
    void CollectInputs(Inputs& out) override;
};

template <>
struct EnumNames<ContentSizeFitter::FitMode> {
    static constexpr const char* names[] = {"Unconstrained", "MinSize", "PreferredSize"};
};
static_assert(kEnumCount<ContentSizeFitter::FitMode> == static_cast<int>(ContentSizeFitter::FitMode::PreferredSize) + 1);

}  // namespace varunel
