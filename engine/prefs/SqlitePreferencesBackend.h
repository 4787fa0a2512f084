#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/PreferencesBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Preferences in one SQLite file. The file runs in WAL mode with synchronous=FULL: a commit is one
// append to the log, so a process killed at any moment leaves the old record or the new one, and
// the fsync per commit makes the new one survive a power cut too. Saves are rare and small, so
// that one fsync is cheap.
//
// A file that is not ours (not SQLite, another schema, a failed integrity check) is renamed aside
// with a time stamp, never deleted, and a new store starts with a warning. A file that merely
// cannot be opened (permissions, a full disk) is left alone; the backend then refuses to commit,
// so Save reports the failure.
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

    bool IsOpen() const { return _db != nullptr; }
    const std::filesystem::path& File() const { return _file; }
    // Where an unreadable file was moved at opening; empty when none was.
    const std::filesystem::path& MovedAsideTo() const { return _movedAsideTo; }

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

    enum class OpenResult { Ok, Unreadable, Failed };

    void Open(int busyTimeoutMs);
    OpenResult TryOpen(int busyTimeoutMs, std::string& reason);
    OpenResult CheckExisting(std::string& reason);
    OpenResult Prepare(std::string& reason);
    bool MoveAside(std::string& reason);
    void Close();
    std::string LastError() const;

    std::filesystem::path _file;
    std::filesystem::path _movedAsideTo;
    std::unique_ptr<sqlite3, Closer> _db;
    Statement _upsert;
    Statement _delete;
    Statement _deleteAll;
    Statement _selectAll;
};

}  // namespace engine
