#pragma once
// Key-value preferences of the services (ad pacing and the like): whole numbers and texts in a table of
// their own beside the save store's entries, in the same file and with the same failure handling. A
// missing int reads 0 and a missing text "".
#include "engine/storage/SaveStore.h"

#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Preferences {
public:
    explicit Preferences(std::shared_ptr<StoreDatabase> database);

    // The preferences of SaveStore::Default()'s file; a cheap handle, made per use.
    static Preferences Default();

    int GetInt(std::string_view key, int defaultValue = 0) const { return values_.Read(key, defaultValue); }
    void SetInt(std::string_view key, int value) { values_.Write(key, value); }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const {
        return values_.Read(key, std::string(defaultValue));
    }
    void SetString(std::string_view key, std::string_view value) { values_.Write(key, std::string(value)); }
    bool HasKey(std::string_view key) const { return values_.HasKey(key); }

private:
    SaveStore values_;
};

} // namespace eng
