#pragma once
// Scene and prefab names of the local ad network's components.

namespace varunel {

void RegisterLocalAdComponents();

}  // namespace varunel
