#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/PreferencesBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Preferences in one SQLite file. The file runs in WAL mode with synchronous=NORMAL: a commit is one
// append to the log, so a process killed at any moment leaves the old record or the new one, and
// no fsync waits on the main thread (only a power cut can lose the last commit).
//
// A file that is not ours (not SQLite, another table shape, a failed integrity check) is renamed
// aside with its log, a time stamp and never deleted, and a new store starts with a warning,
// carrying over the rows of it that can still be read. A file that merely cannot be opened yet
// (locked, a full disk) is read as far as it can be and opened again by TryReopen.
class SqlitePreferencesBackend final : public PreferencesBackend {
public:
    // busyTimeoutMs: how long a commit waits for another connection's write lock.
    explicit SqlitePreferencesBackend(std::filesystem::path file, int busyTimeoutMs = 2000);
    ~SqlitePreferencesBackend() override;
    SqlitePreferencesBackend(const SqlitePreferencesBackend&) = delete;
    SqlitePreferencesBackend& operator=(const SqlitePreferencesBackend&) = delete;

    PreferenceMap LoadAll() override;
    bool Commit(const PreferencesChanges& changes) override;
    std::string Describe() const override { return _file.string(); }
    bool IsReady() const override { return _db != nullptr; }
    bool TryReopen() override;

    bool IsOpen() const { return _db != nullptr; }
    // Commits that reached the file (benchmarks tell save frames by it).
    long Commits() const { return _commits; }
    const std::filesystem::path& File() const { return _file; }
    // Where an unreadable file was moved at opening; empty when none was.
    const std::filesystem::path& MovedAsideTo() const { return _movedAsideTo; }

    // Tests: called after each rename of a move aside, with the path moved to.
    static inline void (*AfterMoveStepForTests)(const std::filesystem::path& movedTo) = nullptr;

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

    enum class OpenResult { Ok, Unreadable, Failed };

    bool Open(std::string& error);
    OpenResult TryOpen(std::string& reason);
    OpenResult CheckExisting(std::string& reason);
    OpenResult Prepare(std::string& reason);
    bool MoveAside(std::string& reason);
    void CarryOver(const std::filesystem::path& movedFile);
    void ReadWhatCanBeRead();
    bool HoldsRows();
    void Close();
    std::string LastError() const;

    std::filesystem::path _file;
    std::filesystem::path _movedAsideTo;
    int _busyTimeoutMs;
    bool _failing = false;      // the last open or commit failed; logged once until one succeeds
    bool _readAtStart = false;  // the record was read while the file could not be opened
    PreferenceMap _readOnlyRecord;
    long _commits = 0;
    std::unique_ptr<sqlite3, Closer> _db;
    Statement _upsert;
    Statement _delete;
    Statement _deleteAll;
    Statement _selectAll;
};

}  // namespace engine
