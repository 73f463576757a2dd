/*
 * Turns the arts or science stream into its Chinese display label.
 */
#include "profile/ExpandForGaoKao.h"

namespace varunel::ExpandForGaoKao {

std::string GetWenliName(WenliType type) { return type == WenliType::li ? "理科" : "文科"; }

}  // namespace varunel::ExpandForGaoKao
