/*
 * Picks the folder and keeps the one default store of the process, and holds the parts of
 * SaveStore that need no template. Default() opens the store on demand in the folder Directory()
 * gives, and both share one static state with SetDirectory. Reads and writes go through the
 * database under this store's table, and the Report and Throw helpers turn their failures into log
 * lines or a StorageError.
 */
#include "engine/storage/SaveStore.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessStatics.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace eng {
namespace {

struct DefaultState {
    std::optional<std::filesystem::path> directory;
    std::optional<SaveStore> store;
};

// A function-local static is built at first use, so the order of static initialisation does not
// matter.
DefaultState& Defaults() {
    static DefaultState state;
    return state;
}

// Only the store is dropped; a directory that was set stays in force for the next opening. Other
// holders of the shared database keep it open.
void CloseDefault() {
    Defaults().store.reset();
}

// An empty HOME counts as unset, and the password entry is tried next. An empty path means neither
// gave a folder.
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return {};
}

} // namespace

SaveStore::SaveStore(std::shared_ptr<StoreDatabase> database, StoreTable table)
    : database_(std::move(database)), table_(table) {}

SaveStore& SaveStore::Default() {
    DefaultState& state = Defaults();
    if (!state.store) {
        // Runs at each opening, not just the first, as the store may have been closed in between.
        ProcessStatics::Register(&CloseDefault);
        state.store.emplace(Open(Directory() / FileName));
    }
    return *state.store;
}

std::filesystem::path SaveStore::Directory() {
    if (const auto& set = Defaults().directory)
        return *set;
    // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "cloudclimb";
    const std::filesystem::path home = HomeFolder();
    // Without a home folder (no HOME, no password entry) the store goes into the working folder.
    return home.empty() ? std::filesystem::path("cloudclimb") : home / ".local" / "share" / "cloudclimb";
}

void SaveStore::SetDirectory(std::filesystem::path directory) {
    DefaultState& state = Defaults();
    // The open store belongs to the old folder, so it is closed and the next Default() opens the
    // file in the new one.
    state.store.reset();
    state.directory = std::move(directory);
}

SaveStore SaveStore::Open(const std::filesystem::path& file, StoreDatabase::Options options) {
    return SaveStore(StoreDatabase::Open(file, options));
}

SaveStore SaveStore::OpenPackaged(const std::filesystem::path& file) {
    return SaveStore(StoreDatabase::OpenPackaged(file));
}

// Two errors "a" and "b" come out as "a; b"; no errors give an empty text.
std::string SaveStore::JoinErrors(const JsonReadContext& ctx) {
    std::string joined;
    for (const std::string& e : ctx.Errors())
        joined += (joined.empty() ? "" : "; ") + e;
    return joined;
}

bool SaveStore::Put(std::string_view key, const Json& json) {
    // Text that is not valid UTF-8 is stored with replacement characters rather than refused.
    return database_->Put(table_, key, json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void SaveStore::ReportWrongEntry(std::string_view key, const std::string& problem) const {
    Log::Error("Save store {}: \"{}\" holds a value of another type ({}); the default is used and the stored "
               "value is kept",
               File().string(), key, problem);
}

void SaveStore::ReportNonFinite(std::string_view key) const {
    Log::Error("Save store {}: \"{}\" was not written: the value holds a number that is NaN or infinite; the "
               "stored value stays",
               File().string(), key);
}

void SaveStore::ThrowMissing(std::string_view key) const {
    throw StorageError(fmt::format("{} holds no entry \"{}\"", File().string(), key));
}

void SaveStore::ThrowWrongEntry(std::string_view key, const std::string& problem) const {
    throw StorageError(fmt::format("{}: \"{}\" cannot be read: {}", File().string(), key, problem));
}

} // namespace eng
