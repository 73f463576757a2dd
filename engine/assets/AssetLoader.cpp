/*
 * Carries a load from request to callback. Start files the callback under a new id and queues a
 * job, Run turns the job into a Finished record, and Deliver matches that record to its callback
 * by id. Callbacks stay on the main thread, while jobs and results are handed over through lists
 * the mutex guards.
 */
#include "engine/assets/AssetLoader.h"

#include <fstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/io/Paths.h"
#include "engine/render/Texture.h"
#include "engine/scene/AssetPath.h"

namespace varunel {
namespace {

// Larger files are refused before reading: no asset of the game comes near this.
constexpr std::uintmax_t kMaxAssetBytes = 256u * 1024u * 1024u;

// Reads the whole file; on failure returns false with the reason.
bool ReadFile(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot be read (" + ec.message() + ")";
        return false;
    }
    if (size > kMaxAssetBytes) {
        error = "the file is too large (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The file can shrink after its size was taken; a short read fails here instead of passing
    // trailing zero bytes to the decoder. An empty file succeeds, with 0 bytes wanted and 0 read.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        error = "reading it stopped early";
        return false;
    }
    return true;
}

}  // namespace

AssetLoader::AssetLoader(Engine& engine) : engine_(&engine) {
    phaseHandler_ = engine.AddPhaseHandler(FramePhase::Input, "asset loads", [this] { Deliver(); });
}

AssetLoader::~AssetLoader() {
    // Joined first, because the worker uses the queue, mutex and result list that are destroyed
    // after this body.
    StopWorker();
    phaseHandler_.Reset();
}

AssetLoader& AssetLoader::Current() {
    Engine* engine = Engine::Current();
    if (engine == nullptr) throw AssetLoadStartError("no engine is running, so no asset can be loaded");
    return Of(*engine);
}

AssetLoadId AssetLoader::Start(std::string path, const char* kind, Decode decode,
                               std::function<void(std::shared_ptr<void>)> deliver) {
    const AssetLoadId id = ++lastId_;
    waiting_.emplace(id, Waiting{kind, std::move(deliver)});
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({nullptr, id, std::move(path), Paths::AssetsPath(), decode});
    }
    // Called once the lock's scope has closed: the threaded WakeWorker locks mutex_ itself, and
    // locking a std::mutex twice on one thread is undefined.
    WakeWorker();
    return id;
}

// Only the callback goes; the job stays queued, and Deliver drops its result when the id is no
// longer found.
void AssetLoader::Cancel(AssetLoadId id) { waiting_.erase(id); }

void AssetLoader::Prepare(std::shared_ptr<const Texture> texture) {
    if (texture == nullptr || texture->made()) return;
    {
        std::lock_guard lock(mutex_);
        Job job;
        job.prepare = std::move(texture);
        jobs_.push_back(std::move(job));
    }
    WakeWorker();
}

AssetLoader::Finished AssetLoader::Run(Job job) {
    Finished done{job.id, job.path, nullptr, {}};
    done.error = CheckAssetPath(job.root, job.path);
    if (!done.error.empty()) return done;
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(job.root / job.path, bytes, done.error)) return done;
    try {
        done.asset = job.decode(std::move(bytes), job.path, done.error);
    } catch (const std::exception& e) {
        done.error = std::string("decoding threw: ") + e.what();
    }
    // Settles the outcome so that either the asset or the error is set: a null without a reason
    // gets a general one, and an asset returned along with an error is dropped.
    if (done.asset == nullptr && done.error.empty()) done.error = "it could not be decoded";
    if (!done.error.empty()) done.asset.reset();
    return done;
}

void AssetLoader::Deliver() {
    // In the browser build this fills finished_, so it must come before the swap for those loads
    // to arrive in this frame.
    RunJobsHere();
    std::vector<Finished> ready;
    {
        std::lock_guard lock(mutex_);
        // Taken out in one swap so that callbacks run without the lock and may start further
        // loads.
        ready.swap(finished_);
    }
    for (Finished& done : ready) {
        auto it = waiting_.find(done.id);
        if (it == waiting_.end()) continue;  // cancelled
        // Moved out and erased before the call, since a callback that starts a load can rehash
        // waiting_ and invalidate the iterator.
        Waiting waiting = std::move(it->second);
        waiting_.erase(it);
        if (!done.error.empty()) {
            Log::Error("Could not load \"" + done.path + "\" as " + waiting.kind + ": " + done.error);
        }
        Guarded("asset load callback for \"" + done.path + "\"", [&] { waiting.deliver(std::move(done.asset)); });
    }
}

}  // namespace varunel
