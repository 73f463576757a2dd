#pragma once
// Readable C++ type names for log lines.

#include <string>
#include <typeinfo>

namespace varunel {

std::string ReadableTypeName(const std::type_info& type);

}  // namespace varunel
