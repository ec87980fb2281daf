// The persistent key-value store: everything the game remembers between runs (progress, the key
// balance, settings, time stamps). One SQLite file, `prefs.db`, in the data directory, one store per
// process.
//
// Contract:
// - Values are typed: 32-bit integer, 32-bit float or UTF-8 string. A read names a default that it
//   returns when the key is absent or holds a value of another type (GetInt on a string key gives
//   the default; nothing is converted).
// - Every write is its own committed transaction (WAL mode), so a crash of the game loses nothing
//   that was written; writes made in a batch are one transaction together. Flush additionally checkpoints the
//   log and syncs the file to the disk, for values that must survive a power loss too.
// - Floats read back bit for bit (negative zero, infinities and NaN included).
// - A corrupt or unreadable file is moved aside as `prefs.db.corrupt-N` (with a warning naming both
//   paths); the rows that can still be read from it are copied into a new store. If no store can be
//   opened at all, reads answer their defaults and writes are dropped (the first with a logged
//   error): the game goes on either way.
// - Integers are range-checked, never wrapped: SetInt refuses a value outside the 32-bit range with
//   a logged error and keeps what was stored.
// - A file that can be read but not written (a read-only data directory, a full disk) is opened
//   read-only: reads answer the stored values, writes answer false and change nothing, and one
//   warning says that writes are off. A disk that fills up while the game runs turns writes off the
//   same way, with the same single warning; they come back on by themselves once a write succeeds.
// - The file is outside input too: it is opened defensively. Triggers and views in it never run,
//   functions in its schema are not trusted, and a settings table of any other shape than ours
//   counts as unreadable.
// - Keys are outside input (the automation driver passes them through): all SQL binds them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

enum class StoredType { Int = 0, Float = 1, String = 2 };

// How a store is opened. The game uses the defaults; the others make conditions that a test cannot
// always make for real (a read-only directory while running as root, a full disk).
struct StoreOpenOptions {
    bool readOnly = false;  // open the file as a read-only directory would let it open
    int64_t pageLimit = 0;  // the file cannot grow beyond this many pages, as on a full disk (0: no limit)
};

class Store {
public:
    // Opens (creating as needed) `dataDir/prefs.db`; closes a store that is already open. False when
    // no store could be opened: the game then runs on defaults.
    static bool Open(const std::string& dataDir, const StoreOpenOptions& options = {});
    static void Close();
    static bool IsOpen();
    // False while no store is open, or while the open store cannot take writes.
    static bool IsWritable();

    // `$XDG_DATA_HOME/tricksters`, or `~/.local/share/tricksters`.
    static std::string DefaultDataDir();

    // Every write answers whether the value is now stored; a refused or failed one changes nothing.
    static int32_t GetInt(const std::string& key, int32_t def);
    static bool SetInt(const std::string& key, int64_t value);
    static float GetFloat(const std::string& key, float def);
    static bool SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& def);
    static bool SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    // The type of the stored value; empty when the key is absent.
    static std::optional<StoredType> TypeOf(const std::string& key);
    static bool DeleteKey(const std::string& key);

    // Makes everything written so far durable on the disk. False when it could not (logged), or when
    // no write can land (no store, or a read-only one: already reported). Inside a batch it waits for
    // the batch's end.
    static bool Flush();

    // Writes between BeginBatch and EndBatch land together in one transaction, or none of them does
    // (a crash before EndBatch): for changes that only make sense as a whole, such as keys paid and
    // the level they bought. Batches nest; the outermost EndBatch commits. Prefer StoreBatch.
    static void BeginBatch();
    static bool EndBatch();

    // Called after every write that landed and every flush that succeeded, on the main thread. A
    // file system that keeps files in memory (the browser's) copies them to lasting storage then.
    static void OnCommitted(std::function<void()> listener);
};

// A batch for the lifetime of a scope.
class StoreBatch {
public:
    StoreBatch() { Store::BeginBatch(); }
    ~StoreBatch() { Store::EndBatch(); }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;
};
