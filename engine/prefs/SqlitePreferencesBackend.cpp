#include "engine/prefs/SqlitePreferencesBackend.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Marks the file as ours, so another program's SQLite file is never read as preferences.
constexpr std::int64_t ApplicationId = 0x4D525046;  // "MRPF"
constexpr std::int64_t SchemaVersion = 1;

constexpr const char* CreateSchemaSql =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type TEXT NOT NULL CHECK (type IN ('int', 'long', 'float', 'string', 'bool')),"
    "  value NOT NULL);"  // no declared type: values keep the storage class they were written with
    "PRAGMA application_id = 1297240134;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(ApplicationId == 1297240134);

constexpr char SqliteMagic[] = "SQLite format 3";  // 16 bytes with its terminator

bool IsUnreadable(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

int QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(raw);
        if (rc == SQLITE_ROW) {
            out = sqlite3_column_int64(raw, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(raw);
    return rc;
}

int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(raw);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(raw, 0);
            out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out.clear();
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(raw);
    return rc;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

bool PathTaken(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Reads one stored row's value; nullopt when the stored value does not fit its declared type.
std::optional<PreferenceValue> ReadValue(sqlite3_stmt* statement, PreferenceType type) {
    const int storage = sqlite3_column_type(statement, 2);
    switch (type) {
        case PreferenceType::Int: {
            if (storage != SQLITE_INTEGER) return std::nullopt;
            const std::int64_t v = sqlite3_column_int64(statement, 2);
            if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
            return PreferenceValue(static_cast<std::int32_t>(v));
        }
        case PreferenceType::Long:
            if (storage != SQLITE_INTEGER) return std::nullopt;
            return PreferenceValue(static_cast<std::int64_t>(sqlite3_column_int64(statement, 2)));
        case PreferenceType::Float: {
            if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return std::nullopt;
            const double v = sqlite3_column_double(statement, 2);
            // Converting a finite double beyond float's range is undefined.
            if (std::isnan(v) || (std::isfinite(v) && std::fabs(v) > FLT_MAX)) return std::nullopt;
            return PreferenceValue(static_cast<float>(v));
        }
        case PreferenceType::String:
            if (storage != SQLITE_TEXT) return std::nullopt;
            return PreferenceValue(ColumnText(statement, 2));
        case PreferenceType::Bool: {
            if (storage != SQLITE_INTEGER) return std::nullopt;
            const std::int64_t v = sqlite3_column_int64(statement, 2);
            if (v != 0 && v != 1) return std::nullopt;
            return PreferenceValue(v == 1);
        }
    }
    return std::nullopt;
}

int BindValue(sqlite3_stmt* statement, int index, const PreferenceValue& value) {
    return std::visit(
        [&](const auto& v) -> int {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return sqlite3_bind_text64(statement, index, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
            } else if constexpr (std::is_same_v<T, float>) {
                return sqlite3_bind_double(statement, index, static_cast<double>(v));
            } else if constexpr (std::is_same_v<T, bool>) {
                return sqlite3_bind_int(statement, index, v ? 1 : 0);
            } else {
                return sqlite3_bind_int64(statement, index, static_cast<sqlite3_int64>(v));
            }
        },
        value);
}

}  // namespace

void SqlitePreferencesBackend::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqlitePreferencesBackend::Finalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqlitePreferencesBackend::SqlitePreferencesBackend(std::filesystem::path file, int busyTimeoutMs)
    : _file(std::move(file)) {
    Open(busyTimeoutMs);
}

SqlitePreferencesBackend::~SqlitePreferencesBackend() { Close(); }

void SqlitePreferencesBackend::Close() {
    // Statements first: a connection closes cleanly only once they are finalized.
    _upsert.reset();
    _delete.reset();
    _deleteAll.reset();
    _selectAll.reset();
    _db.reset();
}

std::string SqlitePreferencesBackend::LastError() const {
    return _db ? std::string(sqlite3_errmsg(_db.get())) : std::string("not open");
}

void SqlitePreferencesBackend::Open(int busyTimeoutMs) {
    if (_file.empty()) {
        Log::Error("Preferences will not be saved: the store has no file");
        return;
    }
    std::error_code ec;
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
    if (ec) {
        Log::Error(fmt::format("Preferences file '{}' cannot be created ({}); preferences will not be saved",
                               _file.string(), ec.message()));
        return;
    }
    // A second attempt only follows moving an unreadable file aside.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string reason;
        const OpenResult result = TryOpen(busyTimeoutMs, reason);
        if (result == OpenResult::Ok) return;
        Close();
        if (result == OpenResult::Failed || attempt == 1) {
            Log::Error(fmt::format("Preferences file '{}' cannot be opened ({}); preferences will not be saved",
                                   _file.string(), reason));
            return;
        }
        std::string moveError;
        if (!MoveAside(moveError)) {
            Log::Error(fmt::format(
                "Preferences file '{}' is unreadable ({}) and could not be moved aside ({}); preferences will not "
                "be saved",
                _file.string(), reason, moveError));
            return;
        }
        Log::Warning(fmt::format("Preferences file '{}' is unreadable ({}); moved it to '{}' and started a new store",
                                 _file.string(), reason, _movedAsideTo.string()));
    }
}

SqlitePreferencesBackend::OpenResult SqlitePreferencesBackend::TryOpen(int busyTimeoutMs, std::string& reason) {
    // SQLite takes a short or foreign non-empty file for an empty database; check the magic first
    // so such a file is moved aside rather than written over.
    std::error_code ec;
    const auto size = std::filesystem::file_size(_file, ec);
    if (!ec && size > 0) {
        char header[sizeof SqliteMagic] = {};
        std::ifstream in(_file, std::ios::binary);
        if (!in) {
            reason = "cannot read the file";
            return OpenResult::Failed;
        }
        in.read(header, sizeof header);
        if (in.gcount() != static_cast<std::streamsize>(sizeof header) ||
            std::char_traits<char>::compare(header, SqliteMagic, sizeof header) != 0) {
            reason = "not an SQLite file";
            return OpenResult::Unreadable;
        }
    }

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(_file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    _db.reset(raw);
    if (rc != SQLITE_OK) {
        reason = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return IsUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    sqlite3* db = _db.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);

    auto failed = [&](int code) {
        reason = sqlite3_errmsg(db);
        return IsUnreadable(code) ? OpenResult::Unreadable : OpenResult::Failed;
    };

    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    std::int64_t objects = 0;
    if ((rc = QueryInt(db, "PRAGMA application_id", applicationId)) != SQLITE_OK) return failed(rc);
    if ((rc = QueryInt(db, "PRAGMA user_version", version)) != SQLITE_OK) return failed(rc);
    if ((rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK) return failed(rc);

    const bool fresh = applicationId == 0 && version == 0 && objects == 0;
    if (!fresh) {
        if (applicationId != ApplicationId) {
            reason = fmt::format("not a preferences file: application id {}", applicationId);
            return OpenResult::Unreadable;
        }
        if (version != SchemaVersion) {
            reason = fmt::format("schema version {}, expected {}", version, SchemaVersion);
            return OpenResult::Unreadable;
        }
        const OpenResult checked = CheckExisting(reason);
        if (checked != OpenResult::Ok) return checked;
    }

    std::string mode;
    if ((rc = QueryText(db, "PRAGMA journal_mode = WAL", mode)) != SQLITE_OK) return failed(rc);
    if (mode != "wal") {
        // Some file systems cannot share the WAL index; the rollback journal is just as atomic.
        Log::Info(fmt::format("Preferences file '{}' uses journal mode '{}'", _file.string(), mode));
    }
    if ((rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return failed(rc);
    }
    if (fresh) {
        rc = sqlite3_exec(db, CreateSchemaSql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const OpenResult result = failed(rc);
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return result;
        }
    }
    return Prepare(reason);
}

SqlitePreferencesBackend::OpenResult SqlitePreferencesBackend::CheckExisting(std::string& reason) {
    sqlite3* db = _db.get();
    std::string integrity;
    int rc = QueryText(db, "PRAGMA integrity_check", integrity);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return IsUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    if (integrity != "ok") {
        // The report can run to many lines; the first says enough for the log.
        reason = "integrity check failed: " + integrity.substr(0, integrity.find('\n'));
        return OpenResult::Unreadable;
    }

    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &raw, nullptr);
    Statement columns(raw);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return IsUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    std::string names;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        if (!names.empty()) names += ',';
        names += ColumnText(columns.get(), 0);
    }
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        return IsUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    if (names != "key,type,value") {
        reason = names.empty() ? std::string("no prefs table") : "unexpected prefs columns: " + names;
        return OpenResult::Unreadable;
    }
    return OpenResult::Ok;
}

SqlitePreferencesBackend::OpenResult SqlitePreferencesBackend::Prepare(std::string& reason) {
    struct Entry {
        Statement* statement;
        const char* sql;
    };
    const Entry entries[] = {
        {&_upsert,
         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM prefs"},
        {&_selectAll, "SELECT key, type, value FROM prefs"},
    };
    for (const Entry& e : entries) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(_db.get(), e.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        e.statement->reset(raw);
        if (rc != SQLITE_OK) {
            reason = sqlite3_errmsg(_db.get());
            return IsUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Failed;
        }
    }
    return OpenResult::Ok;
}

bool SqlitePreferencesBackend::MoveAside(std::string& reason) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);

    const std::string original = _file.string();
    const std::string base = original + ".unreadable-" + stamp;
    // The side files move with the database under matching names, so the pair stays openable.
    static constexpr const char* SideFiles[] = {"-wal", "-journal", "-shm"};
    auto taken = [&](const std::string& candidate) {
        if (PathTaken(candidate)) return true;
        for (const char* suffix : SideFiles) {
            if (PathTaken(candidate + suffix)) return true;
        }
        return false;
    };
    std::string target = base;
    for (int n = 2; taken(target); ++n) target = base + "-" + std::to_string(n);

    std::error_code ec;
    std::filesystem::rename(original, target, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    _movedAsideTo = target;
    for (const char* suffix : SideFiles) {
        if (!PathTaken(original + suffix)) continue;
        std::filesystem::rename(original + suffix, target + suffix, ec);
        // A leftover log or journal would be replayed into the new store; the index is rebuilt.
        if (ec && std::string_view(suffix) != "-shm") {
            reason = fmt::format("{}{}: {}", original, suffix, ec.message());
            return false;
        }
    }
    return true;
}

PreferenceMap SqlitePreferencesBackend::LoadAll() {
    PreferenceMap values;
    if (!_db) return values;
    sqlite3_stmt* select = _selectAll.get();
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key = ColumnText(select, 0);
        const std::optional<PreferenceType> type = ParsePreferenceType(ColumnText(select, 1));
        std::optional<PreferenceValue> value;
        if (type && sqlite3_column_type(select, 0) == SQLITE_TEXT) value = ReadValue(select, *type);
        if (!value) {
            Log::Warning(fmt::format("Preferences file '{}': key '{}' holds no valid value of type '{}'; ignored",
                                     _file.string(), key, ColumnText(select, 1)));
            continue;
        }
        values.insert_or_assign(std::move(key), std::move(*value));
    }
    if (rc != SQLITE_DONE) {
        Log::Error(fmt::format("Preferences file '{}' could not be read completely: {}", _file.string(), LastError()));
    }
    sqlite3_reset(select);
    return values;
}

bool SqlitePreferencesBackend::Commit(const PreferencesChanges& changes) {
    if (!_db) {
        Log::Error(fmt::format("Preferences not saved: the file '{}' is not open", _file.string()));
        return false;
    }
    if (changes.Empty()) return true;
    sqlite3* db = _db.get();

    auto fail = [&](std::string_view what) {
        Log::Error(fmt::format("Preferences not saved to '{}' ({}): {}", _file.string(), what, sqlite3_errmsg(db)));
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    auto run = [](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc == SQLITE_DONE;
    };

    // IMMEDIATE takes the write lock up front, so the commit itself cannot meet a busy database.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("begin");
    if (changes.deleteAll && !run(_deleteAll.get())) return fail("delete all");
    for (const auto& [key, value] : changes.writes) {
        sqlite3_stmt* statement = value ? _upsert.get() : _delete.get();
        if (sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK) {
            return fail("bind key");
        }
        if (value) {
            const std::string_view typeName = ToString(TypeOf(*value));
            if (sqlite3_bind_text(statement, 2, typeName.data(), static_cast<int>(typeName.size()), SQLITE_STATIC) !=
                    SQLITE_OK ||
                BindValue(statement, 3, *value) != SQLITE_OK) {
                sqlite3_clear_bindings(statement);
                return fail("bind value");
            }
        }
        if (!run(statement)) return fail(value ? "write" : "delete");
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("commit");
    return true;
}

}  // namespace engine
