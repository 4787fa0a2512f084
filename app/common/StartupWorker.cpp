/*
 * Runs the start work on a second thread and lets the calling thread carry out jobs for it.
 * RunOnServer posts a job and sleeps; ServeUntilDone wakes, runs it and signals back, until the
 * work ends. One mutex guards the shared flags and one condition variable announces their changes,
 * so each waiter tests its own condition again.
 */
#include "app/common/StartupWorker.h"

namespace app {

// The thread is still joinable only when neither ServeUntilDone nor Abandon has joined it;
// destroying a joinable std::thread would terminate the process.
StartupWorker::~StartupWorker() {
    if (_thread.joinable()) Abandon();
}

void StartupWorker::Start(std::function<void()> work) {
    _thread = std::thread([this, work = std::move(work)] {
        {
            std::lock_guard lock(_mutex);
            _workThread = std::this_thread::get_id();
        }
        std::exception_ptr error;
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        std::lock_guard lock(_mutex);
        _workError = error;
        _workDone = true;
        _workThread = {};
        _changed.notify_all();
    });
}

void StartupWorker::ServeUntilDone() {
    {
        std::unique_lock lock(_mutex);
        for (;;) {
            _changed.wait(lock, [this] { return (_job && !_jobDone) || _workDone || !_thread.joinable(); });
            if (_job && !_jobDone) {
                const std::function<void()>* job = _job;
                // The job runs without the lock, so that it can call InWork, which takes the same
                // mutex.
                lock.unlock();
                std::exception_ptr error;
                try {
                    (*job)();
                } catch (...) {
                    error = std::current_exception();
                }
                lock.lock();
                _jobError = error;
                _jobDone = true;
                _changed.notify_all();
                continue;
            }
            break;
        }
    }
    Join();
    std::exception_ptr error;
    std::swap(error, _workError);
    if (error) std::rethrow_exception(error);
}

void StartupWorker::Abandon() {
    {
        std::lock_guard lock(_mutex);
        _abandoned = true;
        _changed.notify_all();
    }
    Join();
    _workError = nullptr;
}

bool StartupWorker::RunOnServer(const std::function<void()>& job) {
    std::unique_lock lock(_mutex);
    if (_abandoned) return false;
    // A pointer is enough: the caller stays blocked in this call, keeping the job alive, until it
    // has run or the work is abandoned.
    _job = &job;
    _jobDone = false;
    _jobError = nullptr;
    _changed.notify_all();
    _changed.wait(lock, [this] { return _jobDone || _abandoned; });
    const bool ran = _jobDone;
    _job = nullptr;
    _jobDone = false;
    std::exception_ptr error;
    std::swap(error, _jobError);
    if (error) std::rethrow_exception(error);
    return ran;
}

bool StartupWorker::InWork() const {
    std::lock_guard lock(_mutex);
    return _workThread != std::thread::id{} && _workThread == std::this_thread::get_id();
}

void StartupWorker::Join() {
    if (_thread.joinable()) _thread.join();
}

}  // namespace app
