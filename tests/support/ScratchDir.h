#pragma once
// A scratch folder of a test's own: made by mkdtemp under the system's temporary directory, so test processes
// started in the same instant (ctest -j) never share one, and removed with everything in it when the helper
// goes, without throwing. Every test that needs a folder or a file on disk makes it here.

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace varunel::testing {

class ScratchDir {
public:
    // `label` goes into the folder's name to tell whose it is ("varunel-<label>-XXXXXX").
    explicit ScratchDir(const std::string& label = "test") {
        std::string pattern = (std::filesystem::temp_directory_path() / ("varunel-" + label + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a scratch folder " + pattern + ": " + std::strerror(errno));
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }

private:
    std::filesystem::path path_;
};

}  // namespace varunel::testing
