#pragma once
// Registers the online configuration's components for scenes and prefabs.

namespace varunel::onlineconfig {

void RegisterOnlineConfigComponents();

}  // namespace varunel::onlineconfig
