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

// Reads every row of a "SELECT key, type, value" statement that holds a valid value; the others
// are skipped with a warning. False when the rows could not all be stepped through.
bool ReadRows(sqlite3_stmt* select, const std::string& file, PreferenceMap& values) {
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key = ColumnText(select, 0);
        const std::optional<PreferenceType> type = ParsePreferenceType(ColumnText(select, 1));
        std::optional<PreferenceValue> value;
        if (type && sqlite3_column_type(select, 0) == SQLITE_TEXT) value = ReadValue(select, *type);
        if (!value) {
            Log::Warning(fmt::format("Preferences file '{}': key '{}' holds no valid value of type '{}'; ignored", file,
                                     key, ColumnText(select, 1)));
            continue;
        }
        values.insert_or_assign(std::move(key), std::move(*value));
    }
    sqlite3_reset(select);
    return rc == SQLITE_DONE;
}

// A file URI for SQLite, with the characters that URIs give a meaning escaped.
std::string FileUri(const std::filesystem::path& file, std::string_view query) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else uri += c;
    }
    return uri + "?" + std::string(query);
}

// The rows of a file of ours opened read-only; nullopt when it cannot be read as one.
std::optional<PreferenceMap> ReadOnlyRows(const std::string& uri) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
    if (rc != SQLITE_OK) return std::nullopt;
    std::int64_t applicationId = 0;
    if (QueryInt(db.get(), "PRAGMA application_id", applicationId) != SQLITE_OK || applicationId != ApplicationId)
        return std::nullopt;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT key, type, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
        sqlite3_finalize(select);
        return std::nullopt;
    }
    PreferenceMap values;
    const bool complete = ReadRows(select, uri, values);
    sqlite3_finalize(select);
    if (!complete && values.empty()) return std::nullopt;
    return values;
}

}  // namespace

void SqlitePreferencesBackend::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqlitePreferencesBackend::Finalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqlitePreferencesBackend::SqlitePreferencesBackend(std::filesystem::path file, int busyTimeoutMs)
    : _file(std::move(file)), _busyTimeoutMs(busyTimeoutMs) {
    std::string error;
    if (Open(error)) return;
    _failing = true;
    if (_file.empty()) {
        Log::Error("Preferences will not be saved: the store has no file");
        return;
    }
    ReadWhatCanBeRead();
    Log::Error(fmt::format("Preferences file '{}' cannot be opened ({}); {}, and saving will try it again",
                           _file.string(), error,
                           _readAtStart ? "playing on the record read from it" : "playing on the defaults"));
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

bool SqlitePreferencesBackend::Open(std::string& error) {
    if (_file.empty()) {
        error = "the store has no file";
        return false;
    }
    std::error_code ec;
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
    if (ec) {
        error = "the folder cannot be created: " + ec.message();
        return false;
    }
    // A second attempt only follows moving an unreadable file aside.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string reason;
        const OpenResult result = TryOpen(reason);
        if (result == OpenResult::Ok) {
            if (attempt == 1) CarryOver(_movedAsideTo);
            return true;
        }
        Close();
        if (result == OpenResult::Failed || attempt == 1) {
            error = reason;
            return false;
        }
        std::string moveError;
        if (!MoveAside(moveError)) {
            error = fmt::format("it is unreadable ({}) and could not be moved aside ({})", reason, moveError);
            return false;
        }
        Log::Warning(fmt::format("Preferences file '{}' is unreadable ({}); moved it to '{}' and started a new store",
                                 _file.string(), reason, _movedAsideTo.string()));
    }
    return false;
}

bool SqlitePreferencesBackend::TryReopen() {
    if (_db) return true;
    std::string error;
    const std::filesystem::path movedBefore = _movedAsideTo;
    bool opened = Open(error);
    // (A file moved aside by this opening is kept already.)
    if (opened && !_readAtStart && _movedAsideTo == movedBefore && HoldsRows()) {
        // The game started without this record; writing ours over it would lose it.
        Close();
        std::string moveError;
        opened = MoveAside(moveError);
        if (!opened) error = "a record the game could not read is in the way: " + moveError;
        else opened = Open(error);
        if (opened)
            Log::Warning(fmt::format("Preferences file '{}' could be opened only after the game had started; the "
                                     "record it held was moved to '{}'",
                                     _file.string(), _movedAsideTo.string()));
    }
    if (!opened) {
        Close();
        if (!_failing)
            Log::Error(fmt::format("Preferences file '{}' cannot be opened ({}); saving will try again",
                                   _file.string(), error));
        _failing = true;
        return false;
    }
    Log::Info(fmt::format("Preferences file '{}' is open again", _file.string()));
    _failing = false;
    _readOnlyRecord.clear();
    return true;
}

bool SqlitePreferencesBackend::HoldsRows() {
    std::int64_t rows = 0;
    return _db && QueryInt(_db.get(), "SELECT count(*) FROM prefs", rows) == SQLITE_OK && rows > 0;
}

void SqlitePreferencesBackend::ReadWhatCanBeRead() {
    // immutable: no lock and no shared-memory file, so a locked file or a full disk still reads.
    std::error_code ec;
    if (!std::filesystem::exists(_file, ec)) return;
    std::optional<PreferenceMap> rows = ReadOnlyRows(FileUri(_file, "immutable=1"));
    if (!rows) return;
    _readOnlyRecord = std::move(*rows);
    _readAtStart = true;
}

void SqlitePreferencesBackend::CarryOver(const std::filesystem::path& movedFile) {
    std::optional<PreferenceMap> rows;
    {
        ScopedLogCapture quiet;  // the moved file's faults were reported when it was moved
        rows = ReadOnlyRows(FileUri(movedFile, "mode=ro"));
    }
    if (!rows || rows->empty()) return;
    PreferencesChanges changes;
    for (auto& [key, value] : *rows) changes.writes.emplace(key, std::move(value));
    if (Commit(changes)) {
        Log::Warning(fmt::format("Preferences file '{}': carried over {} readable value(s) from '{}'",
                                 _file.string(), changes.writes.size(), movedFile.string()));
    }
}

SqlitePreferencesBackend::OpenResult SqlitePreferencesBackend::TryOpen(std::string& reason) {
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
    sqlite3_busy_timeout(db, _busyTimeoutMs);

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

    // A new file holds nothing yet: making it a WAL file and its table need not wait for the disk
    // (on a busy disk those syncs took tens of milliseconds at the first start). A file cut short
    // by a power cut here is moved aside as unreadable, with nothing lost.
    if (fresh && (rc = sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return failed(rc);
    }
    std::string mode;
    if ((rc = QueryText(db, "PRAGMA journal_mode = WAL", mode)) != SQLITE_OK) return failed(rc);
    if (mode != "wal") {
        // Some file systems cannot share the WAL index; the rollback journal is just as atomic.
        Log::Info(fmt::format("Preferences file '{}' uses journal mode '{}'", _file.string(), mode));
    }
    if (fresh) {
        rc = sqlite3_exec(db, CreateSchemaSql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const OpenResult result = failed(rc);
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return result;
        }
    }
    // NORMAL in WAL mode: commits stay atomic and survive a killed process; only the checkpoints
    // wait for the disk.
    if ((rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return failed(rc);
    }
    const OpenResult prepared = Prepare(reason);
    // Our statements not compiling on an existing file means its table is not ours.
    if (prepared == OpenResult::Failed && !fresh) {
        reason = "a prefs table of another shape: " + reason;
        return OpenResult::Unreadable;
    }
    return prepared;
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
    rc = sqlite3_prepare_v2(db, "SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid",
                            -1, &raw, nullptr);
    Statement columns(raw);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return IsUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    // Names, types, NOT NULL and the key: a table of the same columns without its key constraint
    // cannot take our writes.
    std::string names;
    std::string shape;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        if (!names.empty()) names += ',';
        if (!shape.empty()) shape += ',';
        names += ColumnText(columns.get(), 0);
        shape += fmt::format("{} {} {} {}", ColumnText(columns.get(), 0), ColumnText(columns.get(), 1),
                             sqlite3_column_int(columns.get(), 2), sqlite3_column_int(columns.get(), 3));
    }
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        return IsUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Failed;
    }
    if (names != "key,type,value") {
        reason = names.empty() ? std::string("no prefs table") : "unexpected prefs columns: " + names;
        return OpenResult::Unreadable;
    }
    if (shape != "key TEXT 1 1,type TEXT 1 0,value  1 0") {
        reason = "a prefs table of another shape: " + shape;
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
    static constexpr std::string_view SideFiles[] = {"-wal", "-journal", "-shm"};
    auto taken = [&](const std::string& candidate) {
        if (PathTaken(candidate)) return true;
        for (std::string_view suffix : SideFiles) {
            if (PathTaken(candidate + std::string(suffix))) return true;
        }
        return false;
    };

    // The log and journal move first and the database last, so a kill between the renames never
    // leaves a log beside a file it does not belong to. A move cut short that way is finished
    // under the name it began with: the side file moved, the database still here.
    std::string target;
    std::error_code ec;
    const std::string prefix = _file.filename().string() + ".unreadable-";
    for (const auto& entry : std::filesystem::directory_iterator(_file.parent_path().empty() ? "." : _file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        for (std::string_view suffix : SideFiles) {
            if (suffix == "-shm" || name.size() <= suffix.size() || !name.ends_with(suffix)) continue;
            const std::string candidate = entry.path().string().substr(0, entry.path().string().size() - suffix.size());
            if (!PathTaken(candidate) && !PathTaken(original + std::string(suffix))) target = candidate;
        }
        if (!target.empty()) break;
    }
    if (target.empty()) {
        target = base;
        for (int n = 2; taken(target); ++n) target = base + "-" + std::to_string(n);
    }

    for (std::string_view suffix : SideFiles) {
        const std::string from = original + std::string(suffix);
        if (!PathTaken(from)) continue;
        std::filesystem::rename(from, target + std::string(suffix), ec);
        // A leftover log or journal would be replayed into the new store; the index is rebuilt.
        if (ec && suffix != "-shm") {
            reason = fmt::format("{}: {}", from, ec.message());
            return false;
        }
        if (!ec && AfterMoveStepForTests) AfterMoveStepForTests(target + std::string(suffix));
    }
    std::filesystem::rename(original, target, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    _movedAsideTo = target;
    if (AfterMoveStepForTests) AfterMoveStepForTests(target);
    return true;
}

PreferenceMap SqlitePreferencesBackend::LoadAll() {
    if (!_db) return _readOnlyRecord;
    PreferenceMap values;
    if (!ReadRows(_selectAll.get(), _file.string(), values)) {
        Log::Error(fmt::format("Preferences file '{}' could not be read completely: {}", _file.string(), LastError()));
    }
    return values;
}

bool SqlitePreferencesBackend::Commit(const PreferencesChanges& changes) {
    if (!_db) {
        if (!_failing) Log::Error(fmt::format("Preferences not saved: the file '{}' is not open", _file.string()));
        _failing = true;
        return false;
    }
    if (changes.Empty()) return true;
    sqlite3* db = _db.get();

    // One line per run of failures: a locked file or a full disk is retried by every save.
    auto fail = [&](std::string_view what) {
        if (!_failing)
            Log::Error(fmt::format("Preferences not saved to '{}' ({}): {}; saving will try again", _file.string(),
                                   what, sqlite3_errmsg(db)));
        _failing = true;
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
    ++_commits;
    if (_failing) Log::Info(fmt::format("Preferences saved to '{}' again", _file.string()));
    _failing = false;
    return true;
}

}  // namespace engine
