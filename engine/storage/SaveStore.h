#pragma once
// The game's typed save store: values under string keys, kept as JSON text in a SQLite file. A read
// names a default and returns it while the key was never written; a write is one transaction and has
// survived a killed process once it returns. Values are anything the engine's value traits read and
// write: numbers, bool, text, vectors, records with Fields(), and lists, maps and pairs of these.
//
// Failures never cost saved progress: a stored value of another type or shape reads as the default with
// one error line and stays on disk until that key is written; a file that cannot be written leaves the
// session in memory (see StoreDatabase).
#include "engine/core/ValueTraits.h"
#include "engine/storage/StorageError.h"
#include "engine/storage/StoreDatabase.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SaveStore {
public:
    static constexpr std::string_view FileName = "save.db";

    explicit SaveStore(std::shared_ptr<StoreDatabase> database, StoreTable table = StoreTable::Entries);

    // The game's store, FileName in Directory(), opened at first use. Do not keep the reference: a test's
    // fresh start (ProcessStatics::ResetAll) or SetDirectory closes it, and the next call opens it again.
    static SaveStore& Default();
    // $XDG_DATA_HOME/cloudclimb, else ~/.local/share/cloudclimb, unless set (--save-dir, tests).
    static std::filesystem::path Directory();
    static void SetDirectory(std::filesystem::path directory);

    static SaveStore Open(const std::filesystem::path& file, StoreDatabase::Options options = {});
    // A read-only store shipped with the game; throws StorageError ("file not found: ...").
    static SaveStore OpenPackaged(const std::filesystem::path& file);

    template <class T>
    T Read(std::string_view key, const T& defaultValue) const {
        const std::optional<std::string> text = database_->Get(table_, key);
        if (!text)
            return defaultValue;
        T value = defaultValue;
        std::string problem;
        if (Decode(*text, value, problem))
            return value;
        ReportWrongEntry(key, problem);
        return defaultValue;
    }
    std::string Read(std::string_view key, const char* defaultValue) const {
        return Read<std::string>(key, std::string(defaultValue));
    }

    // The read without a default, for packaged stores: a missing or unreadable entry throws StorageError.
    template <class T>
    T ReadOrThrow(std::string_view key) const {
        const std::optional<std::string> text = database_->Get(table_, key);
        if (!text)
            ThrowMissing(key);
        T value{};
        std::string problem;
        if (!Decode(*text, value, problem))
            ThrowWrongEntry(key, problem);
        return value;
    }

    // Whether the value reached the file (otherwise it is kept in memory for this session). A value
    // holding a number that is NaN or infinite is refused with an error line; the stored value stays.
    template <class T>
    bool Write(std::string_view key, const T& value) {
        JsonWriteContext ctx;
        Json json = WriteValue(value, ctx);
        if (ctx.nonFinite) {
            ReportNonFinite(key);
            return false;
        }
        return Put(key, json);
    }
    bool Write(std::string_view key, const char* value) { return Write(key, std::string(value)); }

    bool HasKey(std::string_view key) const { return database_->Get(table_, key).has_value(); }
    // Every key written, sorted.
    std::vector<std::string> Keys() const { return database_->Keys(table_); }

    const std::filesystem::path& File() const { return database_->File(); }
    const std::shared_ptr<StoreDatabase>& Database() const { return database_; }

private:
    template <class T>
    static bool Decode(const std::string& text, T& value, std::string& problem) {
        const Json json = Json::parse(text, nullptr, false);
        if (json.is_discarded()) {
            problem = "the stored text is not JSON";
            return false;
        }
        JsonReadContext ctx;
        ReadValue(json, value, ctx);
        if (!ctx.HasErrors())
            return true;
        problem = JoinErrors(ctx);
        return false;
    }
    static std::string JoinErrors(const JsonReadContext& ctx);
    bool Put(std::string_view key, const Json& json);
    void ReportWrongEntry(std::string_view key, const std::string& problem) const;
    void ReportNonFinite(std::string_view key) const;
    [[noreturn]] void ThrowMissing(std::string_view key) const;
    [[noreturn]] void ThrowWrongEntry(std::string_view key, const std::string& problem) const;

    std::shared_ptr<StoreDatabase> database_;
    StoreTable table_;
};

} // namespace eng
