#pragma once
// The calling thread's stack as text, one frame a line, for error log lines.

#include <string>

namespace varunel {

// Leaves out `skip` innermost frames (this function's caller counts as the first); "" when none can be read.
std::string CaptureStackTrace(int skip);

}  // namespace varunel
