#pragma once
// The SQLite file behind a save store and its preferences: two tables of JSON texts under string keys,
// in write-ahead-log mode with synchronous=NORMAL, so that a write has survived a killed process once it
// returns. Opening never fails and nothing on disk is ever removed or overwritten: a damaged file is
// moved aside and a fresh one started; a file that cannot be written leaves the game on an in-memory
// copy of what could be read. Used by SaveStore and Preferences, on the main thread.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class WalCheckpointer;

enum class StoreTable { Entries = 0, Preferences = 1 };

class StoreDatabase {
public:
    struct Options {
        // Log frames after which the background thread copies the log into the file.
        int checkpointFrames = 1000;
    };

    // The store file, created for the user only (folder 0700, file 0600) when missing.
    static std::shared_ptr<StoreDatabase> Open(const std::filesystem::path& file, Options options);
    static std::shared_ptr<StoreDatabase> Open(const std::filesystem::path& file) { return Open(file, {}); }
    // A store shipped with the game: read-only, its folder untouched. Throws StorageError when the file is
    // missing or is not a store.
    static std::shared_ptr<StoreDatabase> OpenPackaged(const std::filesystem::path& file);

    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    std::optional<std::string> Get(StoreTable table, std::string_view key);
    // One transaction. Whether the value reached the file; otherwise it is kept in memory for the rest
    // of the session (and written with the next write that succeeds).
    bool Put(StoreTable table, std::string_view key, std::string_view json);
    // Every key of the table, sorted: the file's and those kept in memory (checkers, tests).
    std::vector<std::string> Keys(StoreTable table);

    const std::filesystem::path& File() const { return file_; }
    // False when this session's writes stay in memory.
    bool WritesToFile() const { return db_ != nullptr && !readOnly_; }
    // Returns once the background thread has copied every log it was woken for (tests).
    void AwaitCheckpoints();

private:
    // Foreign: a whole database of another program.
    enum class OpenResult { Ready, Damaged, Foreign, Unusable };
    struct Statements {
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* upsert = nullptr;
    };
    using Values = std::map<std::string, std::string, std::less<>>;

    explicit StoreDatabase(std::filesystem::path file, Options options);
    OpenResult OpenFile(std::string& why);
    int CheckTables(std::string& why);
    OpenResult Prepare(bool writable, std::string& why);
    bool MoveAside(std::filesystem::path& movedTo, std::string& why);
    bool ReadIntoMemory();
    bool WriteRow(StoreTable table, std::string_view key, std::string_view json, std::string* why);
    void WriteUnsaved();
    void Close();

    std::filesystem::path file_;
    Options options_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    Statements statements_[2];
    // Values newer than the file: all of them when writes stay in memory, else the writes that failed.
    Values memory_[2];
    std::unique_ptr<WalCheckpointer> checkpointer_;
};

} // namespace eng
