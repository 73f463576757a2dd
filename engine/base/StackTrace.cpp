/*
 * Joins the symbol text of up to 48 stack frames, innermost first.
 */
#include "engine/base/StackTrace.h"

#include <execinfo.h>

#include <cstdlib>

namespace varunel {

std::string CaptureStackTrace(int skip) {
    void* frames[48];
    const int count = backtrace(frames, 48);
    char** symbols = backtrace_symbols(frames, count);
    std::string trace;
    if (symbols == nullptr) return trace;
    for (int i = skip + 1; i < count; ++i) {  // and this function itself
        trace += symbols[i];
        trace += '\n';
    }
    // backtrace_symbols allocates the array and its strings as one block, so one free releases
    // both.
    std::free(symbols);
    return trace;
}

}  // namespace varunel
