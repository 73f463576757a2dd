#pragma once
// Scene and prefab names of the local anti-addiction kit's components.

namespace varunel {

void RegisterLocalAntiComponents();

}  // namespace varunel
