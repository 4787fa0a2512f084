/*
 * Finds, reads and caches templates by resource name, either on the spot or ahead of time on
 * loader threads. Preload puts a Job both in the cache and in the Loader's queue; a loader thread
 * fills it in, and a later Load waits for it, replays its log and moves the template into the
 * cache. The cache has no lock because loader threads stay out of it: what they share with the
 * main thread is the Job, handed over under the Loader's mutex.
 */
#include "engine/scene/Resources.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/DataFolder.h"

namespace engine {

namespace {

// A template read off the main thread, with what its reading logged.
struct Job {
    std::string name;
    bool done = false;
    // Set together with done when a read was given up before it started, so a waiter wakes up and
    // Load reads the file itself.
    bool dropped = false;
    std::shared_ptr<const Template> result;
    std::vector<MemoryLogSink::Entry> log;
};

// Both maps are keyed by the result of FileName, so "Levels/Level_1" and "Levels/Level_1.json"
// share one entry. A name leaves preloads when Load takes its job.
struct Cache {
    std::uint64_t generation = 0;
    std::unordered_map<std::string, std::shared_ptr<const Template>> templates;
    std::unordered_map<std::string, std::shared_ptr<Job>> preloads;
};
Cache& GetCache() {
    static Cache cache;
    // Templates read from an earlier data folder must not be served for the current one, so a
    // changed generation empties both maps before a caller sees them.
    if (cache.generation != DataFolder::Generation()) {
        cache.templates.clear();
        cache.preloads.clear();
        cache.generation = DataFolder::Generation();
    }
    return cache;
}

thread_local bool t_loaderThread = false;

// Reads the template, logging what goes wrong.
std::shared_ptr<const Template> Read(const std::string& name) {
    std::string error;
    auto file = DataFolder::Resolve(DataFolder::Path() / "Resources", name, error);
    if (!file) {
        Log::Error(fmt::format("Resources: {}: {}", name, error));
        return nullptr;
    }
    auto text = DataFolder::ReadText(*file, error);
    if (!text) {
        Log::Warning(fmt::format("Resources: {}: {}", name, error));
        return nullptr;
    }
    auto t = Template::FromText(*text, name, error);
    if (!t) {
        Log::Error(error);
        return nullptr;
    }
    return t;
}

// Threads that read queued templates in the order they were asked for, one job each at a time;
// as many as there are jobs, up to two.
class Loader {
public:
    // A std::thread destroyed while still joinable ends the process, so the threads are joined
    // before the members go.
    ~Loader() { Stop(); }

    // The job is queued before the thread count is checked, so the count includes it.
    void Start(const std::shared_ptr<Job>& job, bool first) {
        std::lock_guard lock(_mutex);
        if (first) _queue.push_front(job);
        else _queue.push_back(job);
        // A thread is added when the work outnumbers the threads. With one idle thread and this
        // job queued, 1 < 1 + 0 fails and the idle one takes it; with that thread busy, 1 < 1 + 1
        // holds and a second is started.
        if (_threads.size() < ThreadCount() && _threads.size() < _queue.size() + _busy) {
            try {
                _threads.emplace_back([this] { Run(); });
            } catch (const std::system_error&) {
                // No thread to be had: with none at all, the job is read when it is asked for.
                if (_threads.empty()) {
                    // Takes back the job just queued, from the end it was put on. If a thread does
                    // exist, the job stays queued for it.
                    if (first) _queue.pop_front();
                    else _queue.pop_back();
                    job->dropped = true;
                    job->done = true;
                    return;
                }
            }
        }
        _work.notify_one();
    }

    void Wait(Job& job) {
        std::unique_lock lock(_mutex);
        _finished.wait(lock, [&] { return job.done; });
    }

    // Also leaves the loader ready for use again: the thread list is empty and _stopping is
    // cleared, so a later Start makes new threads.
    void Stop() {
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
            for (const auto& job : _queue) {
                job->dropped = true;
                job->done = true;
            }
            _queue.clear();
            threads.swap(_threads);
            _work.notify_all();
        }
        // Joined without the mutex, since a thread in the middle of a read needs it to store its
        // result; holding it here would deadlock.
        for (std::thread& t : threads) t.join();
        std::lock_guard lock(_mutex);
        _stopping = false;
        _finished.notify_all();
    }

private:
    // Reading is mostly taking fresh memory, which the kernel hands out one thread at a time:
    // more threads than this only make the main thread's frames wait on them too.
    static std::size_t ThreadCount() {
        // hardware_concurrency may return 0 when the count is unknown, which gives one thread. Two
        // cores also give one, eight give 7 clamped to 2.
        const unsigned cores = std::thread::hardware_concurrency();
        return std::clamp<std::size_t>(cores > 1 ? cores - 1 : 1, 1, 2);
    }

    void Run() {
        t_loaderThread = true;
        std::unique_lock lock(_mutex);
        for (;;) {
            _work.wait(lock, [&] { return _stopping || !_queue.empty(); });
            // Checked before the queue, so a stop wins over waiting work. A read in flight is
            // finished and stored before its thread gets here.
            if (_stopping) return;
            std::shared_ptr<Job> job = std::move(_queue.front());
            _queue.pop_front();
            ++_busy;
            lock.unlock();
            MemoryLogSink sink;
            // Sends this thread's log lines to the job's own sink, for Load to write out when the
            // template is asked for.
            LogSink* previous = Log::SetThreadSink(&sink);
            std::shared_ptr<const Template> result;
            // An exception leaving a thread's function would end the process. Caught here, it
            // becomes a log line and a null result, and the job still reaches done, without which
            // Wait would never return.
            try {
                result = Read(job->name);
            } catch (const std::exception& e) {
                Log::Exception(fmt::format("Resources: {}: reading failed: {}", job->name, e.what()));
            } catch (...) {
                Log::Exception(fmt::format("Resources: {}: reading failed", job->name));
            }
            Log::SetThreadSink(previous);
            lock.lock();
            --_busy;
            // Result and log are stored under the mutex along with done, so once Wait has seen
            // done, Load can read them without locking.
            job->result = std::move(result);
            job->log = sink.Entries();
            job->done = true;
            _finished.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _work;
    std::condition_variable _finished;
    std::deque<std::shared_ptr<Job>> _queue;
    std::vector<std::thread> _threads;
    std::size_t _busy = 0;
    bool _stopping = false;
};

Loader& GetLoader() {
    static Loader loader;
    return loader;
}

// Kept by each world that asked for reads: they end with it.
class PreloadOwner final : public WorldSystem {
public:
    explicit PreloadOwner(World& world) : WorldSystem(world) {}
    ~PreloadOwner() override { Resources::StopLoading(); }
    void OnPhase(FramePhase) override {}
    std::uint32_t Phases() const override { return 0; }
};

}  // namespace

std::string Resources::FileName(std::string_view path) {
    std::string name(path);
    const auto slash = name.rfind('/');
    const auto dot = name.rfind('.');
    // A dot counts as an extension only after the last slash: "v1.2/Level" becomes
    // "v1.2/Level.json", while "Levels/a.txt" stays as it is.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) name += ".json";
    return name;
}

std::string Resources::Check(std::string_view path) {
    std::string error;
    const std::string name = FileName(path);
    auto file = DataFolder::Resolve(DataFolder::Path() / "Resources", name, error);
    if (!file) return fmt::format("template '{}': {}", path, error);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) return fmt::format("template '{}' was not found", path);
    return {};
}

std::shared_ptr<const Template> Resources::Load(std::string_view path) {
    const std::string name = FileName(path);
    // The cache belongs to the main thread; a loader thread reads for itself.
    if (t_loaderThread) return Read(name);
    Cache& cache = GetCache();
    if (auto it = cache.templates.find(name); it != cache.templates.end()) return it->second;
    if (auto it = cache.preloads.find(name); it != cache.preloads.end()) {
        std::shared_ptr<Job> job = std::move(it->second);
        cache.preloads.erase(it);
        GetLoader().Wait(*job);
        if (!job->dropped) {
            for (const MemoryLogSink::Entry& e : job->log) Log::Write(e.level, e.text);
            // A failed read isn't cached: the job is already out of preloads, so the next Load
            // tries the file again and logs again.
            if (job->result) cache.templates.emplace(name, job->result);
            return job->result;
        }
    }
    auto t = Read(name);
    if (t) cache.templates.emplace(name, t);
    return t;
}

void Resources::Preload(World& world, std::string_view path, bool first) {
    if (t_loaderThread) return;
    Cache& cache = GetCache();
    std::string name = FileName(path);
    if (cache.templates.count(name) || cache.preloads.count(name)) return;
    // Called for its effect, not its result: the world then holds a PreloadOwner, whose destructor
    // stops the loading.
    world.GetSystem<PreloadOwner>();
    auto job = std::make_shared<Job>();
    job->name = name;
    cache.preloads.emplace(std::move(name), job);
    GetLoader().Start(job, first);
}

void Resources::StopLoading() {
    // A loader thread would end up joining itself.
    if (t_loaderThread) return;
    GetLoader().Stop();
    // Reads that finished stay to be taken; dropped ones are read again when asked for.
}

void Resources::ClearCache() {
    StopLoading();
    GetCache().templates.clear();
    GetCache().preloads.clear();
}

}  // namespace engine
