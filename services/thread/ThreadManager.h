#pragma once
// Hands work between threads: actions queued from any thread for the main thread run a few per frame in the
// dispatcher's Update; actions queued for the worker run one at a time on one background thread. Outside SDKs
// that call back on threads of their own (the ad network's finished video) reach the game through it.
//
// The first dispatcher created becomes `instance` and starts the worker; a second one stays idle. One lock
// guards both queues; an action never runs under it, so an action may queue further actions.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/core/Behaviour.h"

namespace varunel {

class ThreadManager : public Behaviour {
public:
    using Action = std::function<void()>;

    // Absent until the first dispatcher, and after Dispose. Changed and read on the main thread; other threads
    // reach the dispatcher only through InvokeMain / InvokeAsync / IsAlive, which read it under its lock.
    static inline ThreadManager* instance = nullptr;
    static inline int doUpdate = 5;                   // the most main-thread actions run in one frame

    ~ThreadManager() override;

    // ---- queuing, from any thread
    void AsyncFunction(Action action);
    void MainFunction(Action action);
    // Through the global dispatcher; without one, logs "未实例化Loom对象" and drops the action.
    static void InvokeAsync(Action action);
    static void InvokeMain(Action action);
    // False without a dispatcher; otherwise true while either queue holds an action.
    static bool IsAlive();

    // ---- draining
    // On the worker thread: runs one action of the worker queue, if any. On any other thread: runs main-thread
    // actions in arrival order until the queue is empty or `doUpdate` have run in this call.
    void DoFunction();

    // ---- worker (main thread)
    // Stops a running worker, then starts a new one.
    void ThreadStart();
    // Asks the worker to end at its next pass and waits for the action it is running, if any, to return.
    void ThreadStop();
    // Empties both queues (pending actions never run), stops the worker, destroys the global dispatcher's
    // component and clears `instance`. Nothing without a global dispatcher.
    static void Dispose();

    bool HasWorker() const { return thread.joinable(); }

protected:
    void Awake() override;
    void Update() override;

private:
    // What the worker shares with the component; it outlives the component while the worker finishes.
    struct Queues {
        std::mutex lock;
        std::condition_variable wake;
        std::deque<Action> asyncQueue;
        std::deque<Action> mainQueue;
        bool stop = false;
        std::thread::id workerId;
    };
    // Guards `instance` and each dispatcher's `queues_` pointer against the threads that queue through them.
    static std::mutex& InstanceLock();
    static void SetInstance(ThreadManager* dispatcher);
    static void WorkerLoop(std::shared_ptr<Queues> queues);
    static void RunOneAsync(Queues& queues);
    static void Push(Queues& queues, std::deque<Action> Queues::*queue, Action action);
    // The global dispatcher's queues, or null without one.
    static std::shared_ptr<Queues> GlobalQueues();
    void Queue(std::deque<Action> Queues::*queue, Action action);

    std::shared_ptr<Queues> queues_ = std::make_shared<Queues>();
    std::thread thread;
};

}  // namespace varunel
