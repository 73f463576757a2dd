#pragma once
// Where the save manager keeps its physical copies: whole texts under names. The back-end decides where a name
// lives (a file, a preference key).

#include <string>

namespace varunel {

class ISave {
public:
    virtual ~ISave() = default;

    // Stores `value` as the whole text under `file`; may finish later (the file back-end writes on a thread).
    virtual void Save(std::string file, std::string value) = 0;
    // The whole text under `file`; empty when there is none. The save manager reads only during Init.
    virtual std::string Load(const std::string& file) = 0;
    virtual void Delete(const std::string& file) = 0;
    // Blocks until every Save handed over so far is stored. Back-ends that store at once return at once.
    virtual void WaitForPendingWrites() {}
};

}  // namespace varunel
