#include "engine/base/StackTrace.h"

#include <emscripten.h>

#include <vector>

namespace varunel {

// The browser's own stack of the WebAssembly call, with the function names the build keeps.
std::string CaptureStackTrace(int skip) {
    const int flags = EM_LOG_C_STACK | EM_LOG_NO_PATHS;
    const int size = emscripten_get_callstack(flags, nullptr, 0);
    if (size <= 0) return {};
    std::vector<char> text(static_cast<size_t>(size));
    emscripten_get_callstack(flags, text.data(), size);
    std::string trace(text.data());
    // The first lines are the JavaScript that reads the stack and this function.
    for (int i = 0; i < skip + 2; ++i) {
        const size_t line = trace.find('\n');
        if (line == std::string::npos) return trace;
        trace.erase(0, line + 1);
    }
    return trace;
}

}  // namespace varunel
