/*
 * Binds a SaveStore to the Preferences table, by default in the database of SaveStore::Default().
 */
#include "engine/storage/Preferences.h"

namespace eng {

Preferences::Preferences(std::shared_ptr<StoreDatabase> database)
    : values_(std::move(database), StoreTable::Preferences) {}

Preferences Preferences::Default() {
    return Preferences(SaveStore::Default().Database());
}

} // namespace eng
