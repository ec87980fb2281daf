// Tells the driver's `prefs` command what the settings accessors read for a key that is absent,
// so a script sees the value the game would use.
#include "app/PrefKeys.h"
#include "platform/automation/Driver.h"

namespace {

Json DefaultOf(const PrefKey& k) {
    switch (k.type) {
        case StoredType::Int:
            return k.intDefault;
        case StoredType::Float:
            return registry_detail::WriteFloat(k.floatDefault);
        case StoredType::String:
            return k.stringDefault;
    }
    return nullptr;
}

const bool REGISTERED = [] {
    for (const PrefKey* k : PrefKeys::ALL) Driver::RegisterStoreDefault(k->key, k->type, DefaultOf(*k));
    return true;
}();

}  // namespace
