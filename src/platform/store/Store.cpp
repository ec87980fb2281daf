#include "platform/store/Store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <unordered_set>
#include <utility>
#include <vector>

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
    bool writable = false;  // false: opened read-only, writes are answered without touching the file
};

Connection conn;  // the process's one store; db is null while none is open
std::string openPath;
// Writes that cannot land are reported once, not once per write: set after the first report, cleared
// by a write that lands and by the next Open.
bool writesOffReported = false;
// The open batch: how deep, whether its transaction began, and a flush asked for inside it.
int batchDepth = 0;
bool batchOpen = false;
bool flushInBatch = false;
std::function<void()> committedListener;  // see Store::OnCommitted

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

// Unwritable: the file is there, but it (or the log and shared memory beside it) cannot be written:
// no permission, a read-only file system, a full disk. It may still be read.
enum class Outcome { Ok, Corrupt, Unwritable, Failed };

// How the file is opened: for writing; for reading along with its write-ahead log; or for reading as a
// file that nothing changes, which needs neither the log nor the shared memory beside it.
enum class Access { ReadWrite, ReadOnly, Immutable };

struct OpenResult {
    Outcome outcome = Outcome::Ok;
    std::string reason;
};

bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

bool IsUnwritable(int rc) {
    switch (rc & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

// A failure while setting up: corruption means the file must go; a file that cannot be written may
// still be read; anything else (locked by another copy) leaves the file alone.
OpenResult Fail(sqlite3* db, int rc) {
    Outcome outcome = IsCorruption(rc)   ? Outcome::Corrupt
                      : IsUnwritable(rc) ? Outcome::Unwritable
                                         : Outcome::Failed;
    return {outcome, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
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

// A file may have been planted or edited: nothing in its schema runs on our behalf. Triggers and
// views stay inert and functions in the schema are not trusted.
void DisableSchemaCode(sqlite3* db) {
    for (int option :
         {SQLITE_DBCONFIG_ENABLE_TRIGGER, SQLITE_DBCONFIG_ENABLE_VIEW, SQLITE_DBCONFIG_TRUSTED_SCHEMA})
        sqlite3_db_config(db, option, 0, nullptr);
}

// The store's own connection also cannot write the schema through SQL.
void Harden(sqlite3* db) {
    DisableSchemaCode(db);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

// One column of the settings table as table_xinfo lists it.
struct Column {
    std::string name, type;
    bool notNull, hasDefault;
    int primaryKey, hidden;
    bool operator==(const Column&) const = default;
};

// The settings table must be the one CREATE_SQL makes: a rowid table with exactly our columns.
// Anything else in its place (a view, other columns or constraints on them, a table without rowid)
// is a file the game did not write. A read-only file may have no table yet: it holds no settings.
OpenResult CheckShape(sqlite3* db, Access access) {
    std::string kind;
    if (int rc = QueryText(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs'", &kind); rc != SQLITE_OK)
        return Fail(db, rc);
    if (kind.empty() && access != Access::ReadWrite) return {Outcome::Failed, "it holds no settings table"};
    if (kind != "table") return {Outcome::Corrupt, "not a settings table: prefs is a " + kind};
    const std::vector<Column> expected = {{"key", "TEXT", true, false, 1, 0},
                                          {"type", "INTEGER", true, false, 0, 0},
                                          {"value", "", false, false, 0, 0}};
    std::vector<Column> found;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_xinfo(prefs)", -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        auto text = [stmt](int i) {
            const unsigned char* t = sqlite3_column_text(stmt, i);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        std::string type = text(2);
        for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        found.push_back({text(1), type, sqlite3_column_int(stmt, 3) != 0,
                         sqlite3_column_type(stmt, 4) != SQLITE_NULL, sqlite3_column_int(stmt, 5),
                         sqlite3_column_int(stmt, 6)});
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return Fail(db, rc);
    if (found != expected) return {Outcome::Corrupt, "not a settings table: its columns are not ours"};
    if (int rc = QueryText(db, "SELECT rowid FROM prefs LIMIT 0", nullptr); rc != SQLITE_OK)
        return {Outcome::Corrupt, "not a settings table: it has no rowid"};
    return {};
}

OpenResult Configure(sqlite3* db, Access access, const StoreOpenOptions& options) {
    Harden(db);
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    if (options.pageLimit > 0) {
        std::string sql = "PRAGMA max_page_count=" + std::to_string(options.pageLimit);
        if (int rc = QueryText(db, sql.c_str(), nullptr); rc != SQLITE_OK) return Fail(db, rc);
    }
    if (access == Access::ReadWrite) {
        std::string mode;
        if (int rc = QueryText(db, "PRAGMA journal_mode=WAL", &mode); rc != SQLITE_OK) return Fail(db, rc);
        // Without WAL every commit still lands before the call returns, only more slowly.
        if (mode != "wal") Log::Warn("store: journal mode is ", mode, ", not wal");
        // NORMAL: a commit survives a crash of the game; Flush's checkpoint syncs for power losses.
        if (int rc = QueryText(db, "PRAGMA synchronous=NORMAL", nullptr); rc != SQLITE_OK)
            return Fail(db, rc);
    }
    std::string check;
    if (int rc = QueryText(db, "PRAGMA quick_check", &check); rc != SQLITE_OK) return Fail(db, rc);
    if (check != "ok") return {Outcome::Corrupt, "integrity check: " + check};
    if (access == Access::ReadWrite) {
        if (int rc = sqlite3_exec(db, CREATE_SQL, nullptr, nullptr, nullptr); rc != SQLITE_OK)
            return Fail(db, rc);
    }
    return CheckShape(db, access);
}

// Triggers and views that some other program left in the file: inert, but worth a word in the log.
void ReportForeignObjects(sqlite3* db, const std::string& path) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_schema WHERE type IN ('trigger', 'view')", -1,
                           &stmt, nullptr) != SQLITE_OK)
        return;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        Log::Warn("store: ", path, " holds a ", sqlite3_column_text(stmt, 0), " \"",
                  sqlite3_column_text(stmt, 1), "\" that the game did not make; it never runs");
    sqlite3_finalize(stmt);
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

// A file URI for a path: every byte that could be read as part of the URI's syntax is escaped.
std::string FileUri(const std::string& path) {
    static const char* const HEX = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 15];
        }
    }
    return uri;
}

OpenResult TryOpen(const std::string& path, Connection& c, Access access, const StoreOpenOptions& options) {
    int rc = SQLITE_OK;
    if (access == Access::ReadWrite)
        rc = sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    else if (access == Access::ReadOnly)
        rc = sqlite3_open_v2(path.c_str(), &c.db, SQLITE_OPEN_READONLY, nullptr);
    else
        rc = sqlite3_open_v2((FileUri(path) + "?immutable=1").c_str(), &c.db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    OpenResult result = rc == SQLITE_OK ? OpenResult{} : Fail(c.db, rc);
    // SQLite quietly opens a write-protected file read-only when asked for read-write.
    if (result.outcome == Outcome::Ok && access == Access::ReadWrite &&
        sqlite3_db_readonly(c.db, "main") == 1)
        result = {Outcome::Unwritable, "the file is write-protected"};
    if (result.outcome == Outcome::Ok) result = Configure(c.db, access, options);
    if (result.outcome == Outcome::Ok) result = Prepare(c);
    if (result.outcome != Outcome::Ok) CloseConnection(c);
    c.writable = result.outcome == Outcome::Ok && access == Access::ReadWrite;
    return result;
}

// For a file that cannot be written: read it as it is. Without a write-ahead log beside it, the file
// holds every setting and is read as an unchanging file, which needs no shared memory (a read-only
// directory could not hold one). A log's commits are read through SQLite's shared memory; when even
// that cannot be had, the file is read alone, without the log's latest changes.
OpenResult TryOpenForReading(const std::string& path, Connection& c, const StoreOpenOptions& options) {
    std::error_code ec;
    if (!fs::exists(path + "-wal", ec)) return TryOpen(path, c, Access::Immutable, options);
    OpenResult result = TryOpen(path, c, Access::ReadOnly, options);
    if (result.outcome != Outcome::Unwritable) return result;
    Log::Warn("store: the log beside ", path, " cannot be read (", result.reason,
              "); its latest changes are not seen");
    return TryOpen(path, c, Access::Immutable, options);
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
        // Not defensive: that would refuse the writable_schema below, which reads a truncated file.
        DisableSchemaCode(old);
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

// Whether a write may be tried. Without a store every write is dropped; the first drop is an error.
// A read-only store answers at once: Open has said that writes are off.
bool MayWrite(const char* what, const std::string& key) {
    if (conn.db) return conn.writable;
    if (!writesOffReported)
        Log::Error("store: no store is open; dropped the ", what, " of \"", key,
                   "\", and later writes are dropped without a word");
    writesOffReported = true;
    return false;
}

// The end of a write. A file that stopped taking writes (a full disk) is reported once; the next
// write that lands says so, and a later failure is reported again.
bool Landed(int rc, const char* what, const std::string& key) {
    if (rc == SQLITE_DONE) {
        if (writesOffReported) Log::Info("store: writes to ", openPath, " land again");
        writesOffReported = false;
        // Inside a batch nothing is committed until its end, which tells the listener then.
        if (committedListener && !batchOpen) committedListener();
        return true;
    }
    if (!IsUnwritable(rc)) {
        ReportFailure(what, key);
        return false;
    }
    if (!writesOffReported)
        Log::Warn("store: ", openPath, " takes no writes (", sqlite3_errmsg(conn.db),
                  "); writes are off until one lands", " again, \"", key,
                  "\" is not kept, the stored settings still read");
    writesOffReported = true;
    return false;
}

template <class BindValue>
bool Write(const std::string& key, StoredType type, BindValue bindValue) {
    if (!MayWrite("write", key)) return false;
    StatementUse use(conn.upsert);
    BindKey(conn.upsert, key);
    sqlite3_bind_int(conn.upsert, 2, static_cast<int>(type));
    bindValue(conn.upsert, 3);
    return Landed(sqlite3_step(conn.upsert), "write", key);
}

std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

}  // namespace

bool Store::Open(const std::string& dataDir, const StoreOpenOptions& options) {
    Close();
    writesOffReported = false;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (!fs::is_directory(dataDir, ec)) {
        Log::Error("store: cannot create the data directory ", dataDir, "; settings will not be kept");
        return false;
    }
    std::string path = (fs::path(dataDir) / FILE_NAME).string();
    openPath = path;
    bool exists = fs::exists(path, ec);
    bool notAFile = exists && !fs::is_regular_file(path, ec);
    OpenResult result = notAFile           ? OpenResult{Outcome::Corrupt, "not a file"}
                        : options.readOnly ? OpenResult{Outcome::Unwritable, "opened read-only"}
                                           : TryOpen(path, conn, Access::ReadWrite, options);
    if (result.outcome == Outcome::Unwritable && exists) {
        std::string why = result.reason;
        result = TryOpenForReading(path, conn, options);
        if (result.outcome == Outcome::Ok) {
            writesOffReported = true;
            Log::Warn("store: ", path, " cannot be written (", why,
                      "); the stored settings are read, but writes are off and changes are not kept");
        }
    }
    if (result.outcome == Outcome::Corrupt) {
        std::string aside = MoveAside(path);
        if (aside.empty()) {
            Log::Error("store: ", path, " is unreadable (", result.reason, ") and cannot be moved aside");
            return false;
        }
        Log::Warn("store: ", path, " is unreadable (", result.reason, "); moved it to ", aside);
        result = TryOpen(path, conn, Access::ReadWrite, options);
        if (result.outcome == Outcome::Ok) Salvage(aside);
    }
    if (result.outcome != Outcome::Ok) {
        Log::Error("store: cannot open ", path, " (", result.reason, "); settings will not be kept");
        return false;
    }
    ReportForeignObjects(conn.db, path);
    return true;
}

void Store::Close() {
    if (batchOpen) sqlite3_exec(conn.db, "COMMIT", nullptr, nullptr, nullptr);
    batchDepth = 0;
    batchOpen = flushInBatch = false;
    CloseConnection(conn);
}

bool Store::IsOpen() {
    return conn.db != nullptr;
}

bool Store::IsWritable() {
    return conn.db && conn.writable;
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

bool Store::SetInt(const std::string& key, int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        Log::Error("store: ", value, " does not fit a 32-bit integer; \"", key, "\" keeps its value");
        return false;
    }
    return Write(key, StoredType::Int,
                 [value](sqlite3_stmt* stmt, int i) { sqlite3_bind_int64(stmt, i, value); });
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

bool Store::SetFloat(const std::string& key, float value) {
    return Write(key, StoredType::Float, [value](sqlite3_stmt* stmt, int i) {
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

bool Store::SetString(const std::string& key, const std::string& value) {
    return Write(key, StoredType::String, [&value](sqlite3_stmt* stmt, int i) {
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

bool Store::DeleteKey(const std::string& key) {
    if (!MayWrite("deletion", key)) return false;
    StatementUse use(conn.remove);
    BindKey(conn.remove, key);
    return Landed(sqlite3_step(conn.remove), "delete", key);
}

void Store::BeginBatch() {
    if (batchDepth++ > 0 || !conn.db || !conn.writable) return;
    batchOpen = sqlite3_exec(conn.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Without the transaction the writes still land, each on its own.
    if (!batchOpen) Log::Warn("store: a batch could not begin (", sqlite3_errmsg(conn.db), ")");
}

bool Store::EndBatch() {
    if (batchDepth == 0) return false;
    if (--batchDepth > 0) return true;
    bool ok = true;
    if (batchOpen) {
        batchOpen = false;
        if (sqlite3_exec(conn.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            Log::Error("store: a batch of writes did not land: ", sqlite3_errmsg(conn.db));
            sqlite3_exec(conn.db, "ROLLBACK", nullptr, nullptr, nullptr);
            ok = false;
        } else if (committedListener) {
            committedListener();
        }
    }
    if (flushInBatch) {
        flushInBatch = false;
        ok = Flush() && ok;
    }
    return ok;
}

bool Store::Flush() {
    // Nothing was written then; the first dropped write or Open has said why.
    if (!conn.db || !conn.writable) return false;
    if (batchOpen) {  // a checkpoint cannot take what is not committed yet
        flushInBatch = true;
        return true;
    }
    // A full checkpoint syncs the log, copies it into the database file and syncs that file.
    int logFrames = 0, copiedFrames = 0;
    int rc = sqlite3_wal_checkpoint_v2(conn.db, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &copiedFrames);
    if (rc != SQLITE_OK || copiedFrames < logFrames) {
        Log::Error("store: flush failed: ", sqlite3_errmsg(conn.db));
        return false;
    }
    if (committedListener) committedListener();
    return true;
}

void Store::OnCommitted(std::function<void()> listener) {
    committedListener = std::move(listener);
}
