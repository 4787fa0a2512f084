/*
 * Saves preferences in a child process without pause, kills it at random moments and checks that
 * the file then holds one complete record. The parent forks SaveForever, waits on a pipe for the
 * first commit, sleeps a random time, then kills and reaps the child. Only then does it reopen the
 * file and run IsOneRecord on it. The file outlives each round, so the next child goes on from the
 * counter it finds there.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferencesStore.h"

namespace {

using engine::PreferencesStore;

constexpr int FillerKeys = 20;

std::string Padding(int n) { return "record-" + std::to_string(n) + std::string(3000, 'p'); }

// One record: every key derives from the same counter, so a mix of two saves shows.
void WriteRecord(PreferencesStore& store, int n) {
    store.SetInt("counter", n);
    store.SetLong("long", std::int64_t{n} * 3'000'000'000);
    store.SetFloat("float", static_cast<float>(n) * 0.5f);
    store.SetString("string", Padding(n));
    store.SetBool("even", n % 2 == 0);
    // This key comes and goes: record 7 sets it and record 8 must delete it, so a deletion has to
    // be committed together with the sets around it.
    if (n % 2 == 1) {
        store.SetInt("odd-only", n);
    } else {
        store.DeleteKey("odd-only");
    }
    for (int i = 0; i < FillerKeys; ++i) store.SetInt("filler" + std::to_string(i), n + i);
}

// Recomputes every value from the stored counter. Counter 0 means nothing was ever saved, since
// SaveForever starts at 1, so no other value may exist then.
testing::AssertionResult IsOneRecord(const PreferencesStore& store) {
    const int n = store.GetInt("counter", 0);
    if (n == 0) {
        if (store.HasKey("string")) return testing::AssertionFailure() << "values without a counter";
        return testing::AssertionSuccess();
    }
    // The default given to GetBool is the opposite of the expected value, so a missing key fails
    // too: for n = 4 it expects true and defaults to false.
    bool ok = store.GetLong("long") == std::int64_t{n} * 3'000'000'000 &&
              store.GetFloat("float") == static_cast<float>(n) * 0.5f && store.GetString("string") == Padding(n) &&
              store.GetBool("even", n % 2 != 0) == (n % 2 == 0) && store.HasKey("odd-only") == (n % 2 == 1);
    for (int i = 0; i < FillerKeys; ++i) ok = ok && store.GetInt("filler" + std::to_string(i)) == n + i;
    if (!ok) return testing::AssertionFailure() << "record " << n << " is mixed";
    return testing::AssertionSuccess();
}

[[noreturn]] void SaveForever(const std::filesystem::path& file, int readyPipe) {
    auto store = PreferencesStore::OpenFile(file);
    int n = store->GetInt("counter", 0);
    bool first = true;
    for (;;) {
        ++n;
        if (n % 5 == 0) store->DeleteAll();  // a wipe and a rewrite in one commit
        WriteRecord(*store, n);
        if (!store->Save()) _exit(3);
        if (first) {
            first = false;
            if (write(readyPipe, "s", 1) != 1) _exit(4);
        }
    }
}

TEST(CrashSafety, ProcessKilledDuringSavesLeavesOneSavedRecord) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);

    int kills = 0;
    int last = 0;
    while (kills < 40 && std::chrono::steady_clock::now() < deadline) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(file, fds[1]);
        }
        // With the parent's write end closed, a child that exits early makes read return 0 instead
        // of blocking forever.
        close(fds[1]);
        char ready = 0;
        const bool started = read(fds[0], &ready, 1) == 1;
        close(fds[0]);
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(started) << "the saving process stopped by itself, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        ++kills;

        engine::ScopedLogCapture log;
        auto store = PreferencesStore::OpenFile(file);
        ASSERT_TRUE(IsOneRecord(*store)) << "after kill " << kills;
        EXPECT_EQ(log->Entries().size(), 0u) << "the file was not taken for damaged";
        const int n = store->GetInt("counter");
        ASSERT_GE(n, last) << "a committed record was rolled back";
        last = n;
    }
    EXPECT_GE(kills, 10);
    // Each child commits at least once, so 40 kills alone give a counter of 40; a higher one needs
    // further saves.
    EXPECT_GT(last, kills);  // the saves did run between the kills
}

}  // namespace
