#pragma once
// Helpers of the save tests: a recording in-memory back-end and a log listener (scratch folders come from
// tests/support/ScratchDir.h).

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "save/ISave.h"
#include "tests/support/ScratchDir.h"

namespace varunel::testing {

// The whole content of a file as bytes (empty when it cannot be read).
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keeps copies in a map shared with the test, so a second Init can read what the first wrote, and records
// every call in order ("save X", "load X", "delete X").
class MemorySave final : public ISave {
public:
    struct Store {
        std::map<std::string, std::string> copies;
        std::vector<std::string> calls;
    };
    explicit MemorySave(std::shared_ptr<Store> store) : store_(std::move(store)) {}

    void Save(std::string file, std::string value) override {
        store_->calls.push_back("save " + file);
        store_->copies[file] = std::move(value);
    }
    std::string Load(const std::string& file) override {
        store_->calls.push_back("load " + file);
        const auto found = store_->copies.find(file);
        return found == store_->copies.end() ? std::string() : found->second;
    }
    void Delete(const std::string& file) override {
        store_->calls.push_back("delete " + file);
        store_->copies.erase(file);
    }

private:
    std::shared_ptr<Store> store_;
};

// Collects every log line (from any thread) while alive and keeps them off stderr.
class LogCapture {
public:
    LogCapture() {
        Log::SetEchoToStderr(false);
        id_ = Log::MessageReceived() += [this](const LogMessage& m) {
            std::lock_guard guard(lock_);
            lines_.push_back(m);
        };
    }
    ~LogCapture() {
        id_.Reset();
        Log::SetEchoToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogMessage> Lines() const {
        std::lock_guard guard(lock_);
        return lines_;
    }
    bool Has(LogKind kind, const std::string& message) const {
        for (const LogMessage& m : Lines())
            if (m.kind == kind && m.message == message) return true;
        return false;
    }
    bool HasContaining(LogKind kind, const std::string& part) const {
        for (const LogMessage& m : Lines())
            if (m.kind == kind && m.message.find(part) != std::string::npos) return true;
        return false;
    }
    std::size_t Count() const { return Lines().size(); }
    void Clear() {
        std::lock_guard guard(lock_);
        lines_.clear();
    }

private:
    mutable std::mutex lock_;
    std::vector<LogMessage> lines_;
    Subscription id_;
};

}  // namespace varunel::testing
