#include "platform/store/Store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <unordered_set>
#include <utility>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* FILE_NAME = "prefs.db";
// Another copy of the game may hold the file for a moment; wait for it rather than fail.
constexpr int BUSY_TIMEOUT_MS = 2000;

constexpr const char* CREATE_SQL =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* SELECT_SQL = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* UPSERT_SQL =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* DELETE_SQL = "DELETE FROM prefs WHERE key = ?1";

struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
};

Connection conn;  // the process's one store; db is null while none is open

// Resets a cached statement when its use ends, so the next use starts clean and no read lock lingers.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* stmt_;
};

void CloseConnection(Connection& c) {
    sqlite3_finalize(c.select);
    sqlite3_finalize(c.upsert);
    sqlite3_finalize(c.remove);
    if (c.db && sqlite3_close(c.db) != SQLITE_OK) Log::Error("store: close failed: ", sqlite3_errmsg(c.db));
    c = Connection{};
}

// ---- opening ----

enum class Outcome { Ok, Corrupt, Failed };

struct OpenResult {
    Outcome outcome = Outcome::Ok;
    std::string reason;
};

bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// A failure while setting up: corruption means the file must go; anything else (locked, out of
// space, no permission) leaves the file alone.
OpenResult Fail(sqlite3* db, int rc) {
    return {IsCorruption(rc) ? Outcome::Corrupt : Outcome::Failed,
            db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

// Runs a statement that answers one text row (a pragma); the text goes to `out` when given.
int QueryText(sqlite3* db, const char* sql, std::string* out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW && out) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        *out = text ? reinterpret_cast<const char*>(text) : "";
    }
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(stmt);
    return rc;
}

OpenResult Configure(sqlite3* db) {
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    std::string mode;
    if (int rc = QueryText(db, "PRAGMA journal_mode=WAL", &mode); rc != SQLITE_OK) return Fail(db, rc);
    // Without WAL every commit still lands before the call returns, only more slowly.
    if (mode != "wal") Log::Warn("store: journal mode is ", mode, ", not wal");
    // NORMAL: a commit survives a crash of the game; Flush's checkpoint syncs for power losses.
    if (int rc = QueryText(db, "PRAGMA synchronous=NORMAL", nullptr); rc != SQLITE_OK) return Fail(db, rc);
    std::string check;
    if (int rc = QueryText(db, "PRAGMA quick_check", &check); rc != SQLITE_OK) return Fail(db, rc);
    if (check != "ok") return {Outcome::Corrupt, "integrity check: " + check};
    if (int rc = sqlite3_exec(db, CREATE_SQL, nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return Fail(db, rc);
    return {};
}

OpenResult Prepare(Connection& c) {
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {SELECT_SQL, &c.select}, {UPSERT_SQL, &c.upsert}, {DELETE_SQL, &c.remove}};
    for (auto [sql, stmt] : statements) {
        int rc = sqlite3_prepare_v3(c.db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        // Our statements are fixed: failing on them means a table of some other shape.
        if (rc == SQLITE_ERROR)
            return {Outcome::Corrupt, std::string("not a settings table: ") + sqlite3_errmsg(c.db)};
        if (rc != SQLITE_OK) return Fail(c.db, rc);
    }
    return {};
}

OpenResult TryOpen(const std::string& path, Connection& c) {
    int rc = sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    OpenResult result = rc == SQLITE_OK ? Configure(c.db) : Fail(c.db, rc);
    if (result.outcome == Outcome::Ok) result = Prepare(c);
    if (result.outcome != Outcome::Ok) CloseConnection(c);
    return result;
}

bool MoveFile(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

// Renames the damaged file (with its write-ahead log, which a fresh store must never pick up) to the
// first free `prefs.db.corrupt-N`. Empty when it could not be moved.
std::string MoveAside(const std::string& path) {
    constexpr int MAX_ASIDE = 1000;
    std::error_code ec;
    std::string aside;
    int n = 0;
    do aside = path + ".corrupt-" + std::to_string(++n);
    while (fs::symlink_status(aside, ec).type() != fs::file_type::not_found && n < MAX_ASIDE);
    if (!MoveFile(path, aside)) return "";
    if (fs::exists(path + "-wal", ec) && !MoveFile(path + "-wal", aside + "-wal"))
        fs::remove(path + "-wal", ec);
    fs::remove(path + "-shm", ec);
    if (fs::exists(path + "-wal", ec)) return "";
    return aside;
}

// Copies the rows that `scan` reaches before it hits damage; keys already copied are skipped. False
// when the scan ended on an error (so the rest of the table was not reached).
bool CopyRows(sqlite3* from, const char* scan, std::unordered_set<std::string>& copied) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(from, scan, -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        if (!key || !copied.insert(std::string(key, sqlite3_column_bytes(stmt, 0))).second) continue;
        StatementUse use(conn.upsert);
        sqlite3_bind_value(conn.upsert, 1, sqlite3_column_value(stmt, 0));
        sqlite3_bind_value(conn.upsert, 2, sqlite3_column_value(stmt, 1));
        sqlite3_bind_value(conn.upsert, 3, sqlite3_column_value(stmt, 2));
        sqlite3_step(conn.upsert);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// The page size in a database file's header (bytes 16-17, big-endian; 1 stands for 65536); 0 when
// the header cannot be read.
size_t PageSizeOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[18] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
    size_t size = size_t(header[16]) << 8 | header[17];
    return size == 1 ? 65536 : size;
}

// A scratch copy of the moved-aside file, cut down to whole pages: SQLite reads the missing end of a
// page that was cut in two as zeros, which would bring rows across with damaged values, while a
// missing page is refused whole. The file aside stays as it was found.
std::string ScratchCopy(const std::string& aside) {
    std::string copy = aside + "-salvage";
    std::error_code ec;
    fs::copy_file(aside, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) return "";
    if (fs::exists(aside + "-wal", ec))
        fs::copy_file(aside + "-wal", copy + "-wal", fs::copy_options::overwrite_existing, ec);
    size_t page = PageSizeOf(copy);
    uintmax_t size = fs::file_size(copy, ec);
    if (page >= 512 && !ec) fs::resize_file(copy, size / page * page, ec);
    return copy;
}

void RemoveScratch(const std::string& copy) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(copy + suffix, ec);
}

// Reads what is still readable from a moved-aside file into the open store. A damaged page stops a
// scan, so the table is read from both ends to reach the rows behind it.
void Salvage(const std::string& aside) {
    std::string copy = ScratchCopy(aside);
    sqlite3* old = nullptr;
    std::unordered_set<std::string> copied;
    if (!copy.empty() && sqlite3_open_v2(copy.c_str(), &old, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // Lets SQLite read a file shorter than its header claims (a truncated store) instead of
        // refusing it whole. Nothing is written through this connection.
        sqlite3_exec(old, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
        sqlite3_exec(conn.db, "BEGIN", nullptr, nullptr, nullptr);
        if (!CopyRows(old, "SELECT key, type, value FROM prefs ORDER BY rowid ASC", copied))
            CopyRows(old, "SELECT key, type, value FROM prefs ORDER BY rowid DESC", copied);
        sqlite3_exec(conn.db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(old);
    if (!copy.empty()) RemoveScratch(copy);
    Log::Warn("store: recovered ", copied.size(), " settings from ", aside, "; the rest start on defaults");
}

// ---- reading and writing ----

void ReportFailure(const char* what, const std::string& key) {
    Log::Error("store: could not ", what, " \"", key, "\": ", sqlite3_errmsg(conn.db));
}

void BindKey(sqlite3_stmt* stmt, const std::string& key) {
    sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Steps the lookup of `key` (inside a StatementUse of conn.select); true when it sits on the key's row.
bool StepLookup(const std::string& key) {
    BindKey(conn.select, key);
    int rc = sqlite3_step(conn.select);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportFailure("read", key);
    return rc == SQLITE_ROW;
}

std::optional<StoredType> RowType() {
    if (sqlite3_column_type(conn.select, 0) != SQLITE_INTEGER) return std::nullopt;
    int64_t type = sqlite3_column_int64(conn.select, 0);
    if (type < int(StoredType::Int) || type > int(StoredType::String)) return std::nullopt;
    return static_cast<StoredType>(type);
}

// The value column of the looked-up row when the row holds `type`, else null.
sqlite3_value* ValueOf(const std::string& key, StoredType type) {
    if (!StepLookup(key) || RowType() != type) return nullptr;
    return sqlite3_column_value(conn.select, 1);
}

template <class BindValue>
void Write(const std::string& key, StoredType type, BindValue bindValue) {
    if (!conn.db) {
        Log::Error("store: no store is open; dropped the write of \"", key, "\"");
        return;
    }
    StatementUse use(conn.upsert);
    BindKey(conn.upsert, key);
    sqlite3_bind_int(conn.upsert, 2, static_cast<int>(type));
    bindValue(conn.upsert, 3);
    if (sqlite3_step(conn.upsert) != SQLITE_DONE) ReportFailure("write", key);
}

std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

}  // namespace

bool Store::Open(const std::string& dataDir) {
    Close();
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (!fs::is_directory(dataDir, ec)) {
        Log::Error("store: cannot create the data directory ", dataDir, "; settings will not be kept");
        return false;
    }
    std::string path = (fs::path(dataDir) / FILE_NAME).string();
    bool notAFile = fs::exists(path, ec) && !fs::is_regular_file(path, ec);
    OpenResult result = notAFile ? OpenResult{Outcome::Corrupt, "not a file"} : TryOpen(path, conn);
    if (result.outcome == Outcome::Corrupt) {
        std::string aside = MoveAside(path);
        if (aside.empty()) {
            Log::Error("store: ", path, " is unreadable (", result.reason, ") and cannot be moved aside");
            return false;
        }
        Log::Warn("store: ", path, " is unreadable (", result.reason, "); moved it to ", aside);
        result = TryOpen(path, conn);
        if (result.outcome == Outcome::Ok) Salvage(aside);
    }
    if (result.outcome != Outcome::Ok) {
        Log::Error("store: cannot open ", path, " (", result.reason, "); settings will not be kept");
        return false;
    }
    return true;
}

void Store::Close() {
    CloseConnection(conn);
}

bool Store::IsOpen() {
    return conn.db != nullptr;
}

std::string Store::DefaultDataDir() {
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/tricksters";
    return HomeDir() + "/.local/share/tricksters";
}

int32_t Store::GetInt(const std::string& key, int32_t def) {
    if (!conn.db) return def;
    StatementUse use(conn.select);
    sqlite3_value* value = ValueOf(key, StoredType::Int);
    if (!value || sqlite3_value_type(value) != SQLITE_INTEGER) return def;
    int64_t stored = sqlite3_value_int64(value);
    bool fits =
        stored >= std::numeric_limits<int32_t>::min() && stored <= std::numeric_limits<int32_t>::max();
    return fits ? static_cast<int32_t>(stored) : def;
}

void Store::SetInt(const std::string& key, int32_t value) {
    Write(key, StoredType::Int, [value](sqlite3_stmt* stmt, int i) { sqlite3_bind_int(stmt, i, value); });
}

float Store::GetFloat(const std::string& key, float def) {
    if (!conn.db) return def;
    StatementUse use(conn.select);
    sqlite3_value* value = ValueOf(key, StoredType::Float);
    if (!value) return def;
    if (sqlite3_value_type(value) == SQLITE_FLOAT) return static_cast<float>(sqlite3_value_double(value));
    if (sqlite3_value_type(value) != SQLITE_BLOB || sqlite3_value_bytes(value) != sizeof(float)) return def;
    float bits;
    std::memcpy(&bits, sqlite3_value_blob(value), sizeof bits);
    return bits;
}

void Store::SetFloat(const std::string& key, float value) {
    Write(key, StoredType::Float, [value](sqlite3_stmt* stmt, int i) {
        // A double holds every float exactly; SQLite turns NaN into NULL, so NaN keeps its bits.
        if (!std::isnan(value))
            sqlite3_bind_double(stmt, i, value);
        else
            sqlite3_bind_blob(stmt, i, &value, sizeof value, SQLITE_TRANSIENT);
    });
}

std::string Store::GetString(const std::string& key, const std::string& def) {
    if (!conn.db) return def;
    StatementUse use(conn.select);
    sqlite3_value* value = ValueOf(key, StoredType::String);
    if (!value || sqlite3_value_type(value) != SQLITE_TEXT) return def;
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return std::string(text, sqlite3_value_bytes(value));
}

void Store::SetString(const std::string& key, const std::string& value) {
    Write(key, StoredType::String, [&value](sqlite3_stmt* stmt, int i) {
        sqlite3_bind_text64(stmt, i, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    });
}

bool Store::HasKey(const std::string& key) {
    if (!conn.db) return false;
    StatementUse use(conn.select);
    return StepLookup(key);
}

std::optional<StoredType> Store::TypeOf(const std::string& key) {
    if (!conn.db) return std::nullopt;
    StatementUse use(conn.select);
    return StepLookup(key) ? RowType() : std::nullopt;
}

void Store::DeleteKey(const std::string& key) {
    if (!conn.db) {
        Log::Error("store: no store is open; dropped the deletion of \"", key, "\"");
        return;
    }
    StatementUse use(conn.remove);
    BindKey(conn.remove, key);
    if (sqlite3_step(conn.remove) != SQLITE_DONE) ReportFailure("delete", key);
}

bool Store::Flush() {
    if (!conn.db) {
        Log::Error("store: no store is open; nothing can be flushed");
        return false;
    }
    // A full checkpoint syncs the log, copies it into the database file and syncs that file.
    int logFrames = 0, copiedFrames = 0;
    int rc = sqlite3_wal_checkpoint_v2(conn.db, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &copiedFrames);
    if (rc != SQLITE_OK || copiedFrames < logFrames) {
        Log::Error("store: flush failed: ", sqlite3_errmsg(conn.db));
        return false;
    }
    return true;
}
