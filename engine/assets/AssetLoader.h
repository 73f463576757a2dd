#pragma once
// Asynchronous loading of assets by path, one loader per engine (`AssetLoader::Of(engine)`). A load reads
// the file and decodes it on the loader's worker thread, then hands the result to its callback on the main
// thread, in the input phase of a later frame (before the UI's input handlers of that frame if the loader
// was made first, and always before Update and task resumption, so a task waiting on a load resumes in the
// frame it arrives).
//
//     AssetLoader::Of(engine).Load<AudioClip>("audio/click.wav", [](std::shared_ptr<AudioClip> clip) { ... });
//
// Paths are relative to the assets root (Paths::AssetsPath() when the load starts), '/'-separated, and must
// stay inside it: absolute paths and ".." are refused. A failed load (refused path, missing or unreadable
// file, bad contents) calls back with null after one error log line naming the path and the reason.
// Completions run in the order the worker finished them, which is the order the loads were started.
//
// Tests make loads deterministic with WaitForIdle(): after it, the next frame delivers every started load.
// Callbacks of loads still pending when the engine goes are dropped, never called.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetTypes.h"
#include "engine/base/Callback.h"
#include "engine/core/Engine.h"

namespace varunel {

class Texture;

// Names one started load, for Cancel; 0 is never used.
using AssetLoadId = std::uint64_t;

// Thrown by AssetLoader::Current() when no engine is running: a load cannot be started at all.
class AssetLoadStartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AssetLoader final : public EngineSystem {
public:
    template <class T>
    using Done = std::function<void(std::shared_ptr<T>)>;

    // Registers the delivery step in the engine's input phase; the worker thread starts with the first load.
    explicit AssetLoader(Engine& engine);
    // Stops and joins the worker; pending callbacks are dropped.
    ~AssetLoader() override;
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    static AssetLoader& Of(Engine& engine) { return engine.GetSystem<AssetLoader>(); }
    // The loader of Engine::Current(); throws AssetLoadStartError when there is no engine.
    static AssetLoader& Current();

    // ---- loading (main thread)
    // Starts loading `path` as a T (a type with an AssetDecoder). `done` may be empty; it never runs inside
    // this call, even for a refused path.
    template <class T>
    AssetLoadId Load(std::string path, Done<T> done);
    // The load's callback will not run; its file may still be read. Unknown or finished ids are ignored.
    void Cancel(AssetLoadId id);
    // Makes a deferred texture's pixels on the worker (a picture the next screen draws), in turn with the
    // loads; drawing it before that finishes waits for the worker instead of making it twice.
    void Prepare(std::shared_ptr<const Texture> texture);

    // ---- waiting and queries
    // Blocks until the worker has read and decoded every load started so far (their callbacks then run in
    // the next frame's input phase). Main thread; never call it from a load's callback expecting that
    // callback's own follow-up loads to be included unless they were started before the call.
    void WaitForIdle();
    // Loads started whose callback has not run yet (cancelled ones excluded).
    std::size_t pendingCount() const { return waiting_.size(); }

private:
    using Decode = std::shared_ptr<void> (*)(std::vector<std::uint8_t>, const std::string&, std::string&);

    struct Job {
        std::shared_ptr<const Texture> prepare;  // set for Prepare: no file, nothing delivered
        AssetLoadId id = 0;
        std::string path;
        std::filesystem::path root;
        Decode decode = nullptr;
    };
    struct Finished {
        AssetLoadId id = 0;
        std::string path;
        std::shared_ptr<void> asset;
        std::string error;  // empty on success
    };
    struct Waiting {
        const char* kind;
        std::function<void(std::shared_ptr<void>)> deliver;
    };

    template <class T>
    static std::shared_ptr<void> DecodeAs(std::vector<std::uint8_t> bytes, const std::string& path, std::string& error) {
        return AssetDecoder<T>::Decode(std::move(bytes), path, error);
    }

    AssetLoadId Start(std::string path, const char* kind, Decode decode, std::function<void(std::shared_ptr<void>)> deliver);
    // ---- the worker (AssetLoaderWorker.cpp: a thread; .web.cpp: jobs run on the main thread)
    void WakeWorker();    // after a job was queued
    void StopWorker();    // the destructor: no job starts after it
    void RunJobsHere();   // at the start of the input-phase step
    void WorkerLoop();
    void RunNextJob();    // the browser build: one job off the queue, on the main thread
    static Finished Run(Job job);
    // The input-phase step: runs the callbacks of every load the worker has finished.
    void Deliver();

    Engine* engine_;
    Subscription phaseHandler_;
    AssetLoadId lastId_ = 0;
    std::unordered_map<AssetLoadId, Waiting> waiting_;  // main thread only

    std::mutex mutex_;  // guards everything below
    std::condition_variable wake_;  // the worker waits for jobs or the stop request
    std::condition_variable idle_;  // WaitForIdle waits for the worker to run dry
    std::deque<Job> jobs_;
    std::vector<Finished> finished_;
    bool busy_ = false;  // the worker holds a job outside the queue
    bool stop_ = false;
    std::thread worker_;
};

template <class T>
AssetLoadId AssetLoader::Load(std::string path, Done<T> done) {
    static_assert(requires { AssetDecoder<T>::kind; },
                  "Load<T>: T has no AssetDecoder<T> (see engine/assets/AssetTypes.h for the loadable types)");
    return Start(std::move(path), AssetDecoder<T>::kind, &DecodeAs<T>, [done = std::move(done)](std::shared_ptr<void> asset) {
        if (done) done(std::static_pointer_cast<T>(std::move(asset)));
    });
}

}  // namespace varunel
