#pragma once
// The preference-store back-end: a name is a preference key, the text its string value. The store writes
// each change through at once (engine/io/Preferences.h), so nothing is left to flush. Main thread only.

#include "save/ISave.h"

namespace varunel {

class PreferenceSaveMethod final : public ISave {
public:
    void Save(std::string file, std::string value) override;
    std::string Load(const std::string& file) override;
    // A missing key logs `file` + "文件不存在".
    void Delete(const std::string& file) override;
};

}  // namespace varunel
