#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace app {

// Runs the game's start (saved data, the scene, its first frames) on a thread of its own while
// the calling thread opens the window and its GL context, so that neither waits for the other.
// What the work builds is the work's alone until it ends. GL work it needs meanwhile (a first
// frame's present) is handed to the calling thread, which runs it while the work waits: GL stays
// on the thread that owns the context.
class StartupWorker {
public:
    StartupWorker() = default;
    StartupWorker(const StartupWorker&) = delete;
    StartupWorker& operator=(const StartupWorker&) = delete;
    // Refuses further hand-overs and waits for the work.
    ~StartupWorker();

    void Start(std::function<void()> work);

    // On the calling thread: runs what the work hands over until the work ends, then joins it and
    // passes on what it threw.
    void ServeUntilDone();
    // On the calling thread, when it cannot serve (the window failed): the work's hand-overs return
    // false from now on. Waits for the work to end; what it threw is dropped.
    void Abandon();

    // In the work: runs `job` on the serving thread and waits for it (passing on what it threw);
    // false, with `job` not run, once the serving thread has abandoned the work.
    bool RunOnServer(const std::function<void()>& job);
    // Whether the caller is the work's thread, while the work runs.
    bool InWork() const;

private:
    void Join();

    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::thread::id _workThread;
    const std::function<void()>* _job = nullptr;
    std::exception_ptr _jobError;
    std::exception_ptr _workError;
    bool _jobDone = false;
    bool _workDone = false;
    bool _abandoned = false;
};

}  // namespace app
