// The persistent key-value store: everything the game remembers between runs (progress, the key
// balance, settings, time stamps). One SQLite file, `prefs.db`, in the data directory, one store per
// process.
//
// Contract:
// - Values are typed: 32-bit integer, 32-bit float or UTF-8 string. A read names a default that it
//   returns when the key is absent or holds a value of another type (GetInt on a string key gives
//   the default; nothing is converted).
// - Every write is its own committed transaction (WAL mode), so a crash of the game loses nothing
//   that was written. Flush additionally checkpoints the log and syncs the file to the disk, for
//   values that must survive a power loss too.
// - Floats read back bit for bit (negative zero, infinities and NaN included).
// - A corrupt or unreadable file is moved aside as `prefs.db.corrupt-N` (with a warning naming both
//   paths); the rows that can still be read from it are copied into a new store. If no store can be
//   opened at all, reads answer their defaults and writes are dropped with a logged error: the game
//   goes on either way.
// - Keys are outside input (the automation driver passes them through): all SQL binds them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class StoredType { Int = 0, Float = 1, String = 2 };

class Store {
public:
    // Opens (creating as needed) `dataDir/prefs.db`; closes a store that is already open. False when
    // no store could be opened: the game then runs on defaults.
    static bool Open(const std::string& dataDir);
    static void Close();
    static bool IsOpen();

    // `$XDG_DATA_HOME/tricksters`, or `~/.local/share/tricksters`.
    static std::string DefaultDataDir();

    static int32_t GetInt(const std::string& key, int32_t def);
    static void SetInt(const std::string& key, int32_t value);
    static float GetFloat(const std::string& key, float def);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& def);
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    // The type of the stored value; empty when the key is absent.
    static std::optional<StoredType> TypeOf(const std::string& key);
    static void DeleteKey(const std::string& key);

    // Makes everything written so far durable on the disk. False (and logged) when it could not.
    static bool Flush();
};
