#pragma once
// Scene names and fields of the level select screen, its entries and the subject introduction.

namespace varunel {

void RegisterHubComponents();

}  // namespace varunel
