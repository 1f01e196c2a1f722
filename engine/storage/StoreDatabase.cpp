/*
 * Keeps JSON texts under string keys in two SQLite tables, with one map per table in memory for
 * what the file cannot take. Opening goes from the folder through the integrity and schema checks
 * to the prepared statements; a damaged or foreign file is moved aside and the opening tried once
 * more. If the file still cannot be used, the connection is closed and a null db_ marks a session
 * that lives in the maps. Reads ask the map before the file, and a write that succeeds also
 * retries what the maps still hold.
 */
#include "engine/storage/StoreDatabase.h"

#include "engine/core/Log.h"
#include "engine/storage/StorageError.h"
#include "engine/storage/WalCheckpointer.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace eng {
namespace {

constexpr const char* TableNames[] = {"entries", "preferences"};
// CheckTables compares this text character for character with what SQLite stored when the table
// was made. Even a changed space would make every existing store count as foreign and be moved
// aside.
constexpr const char* TableColumns = "(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID";

// SQLite's check answers in several lines; a log entry is one.
std::string OneLine(std::string text) {
    constexpr std::string_view heading = "*** in database main ***";
    if (text.rfind(heading, 0) == 0)
        text.erase(0, heading.size());
    // The heading followed by "\nrow 1 missing\nrow 2 missing\n" comes out as "row 1 missing; row
    // 2 missing".
    std::string out;
    for (const char c : text) {
        if (c == '\n' || c == '\r') {
            // A break at the start or after a space adds nothing, so blank lines and "\r\n" give
            // one separator: '\r' adds "; " and '\n' then finds the space.
            if (!out.empty() && out.back() != ' ')
                out += out.back() == ';' ? " " : "; ";
        } else {
            out += c;
        }
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == ';'))
        out.pop_back();
    return out;
}

bool IsDamage(int rc) {
    // Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The first column of the first row, for the pragmas that answer with one text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            // Copied at once, because the text belongs to the statement and is gone after
            // sqlite3_finalize.
            out = text ? text : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            // No row counts as success with an empty answer; callers that compare it with "ok" or
            // "wal" then treat it as a refusal.
            out.clear();
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

// Folders are made for the user only, like the files in them; an existing folder is left as it is.
bool MakeFolders(const std::filesystem::path& dir, std::string& why) {
    std::error_code ec;
    // The path is empty when the file was given as a bare name; it then lies in the current folder
    // and nothing has to be made.
    if (dir.empty() || std::filesystem::is_directory(dir, ec))
        return true;
    // Parents come first, since mkdir makes one level only. The recursion ends at an existing
    // folder, an empty path or the root, which is its own parent.
    if (dir.has_parent_path() && dir.parent_path() != dir && !MakeFolders(dir.parent_path(), why))
        return false;
    // EEXIST is no failure: another process may have made the folder since the test above.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        why = fmt::format("cannot create the folder {}: {}", dir.string(), std::strerror(errno));
        return false;
    }
    return true;
}

// A read-only URI that never writes beside the file; `immutable` also skips the log and its index,
// which a read-only folder may not let SQLite create.
std::string ReadOnlyUri(const std::filesystem::path& file, bool immutable) {
    std::string uri = "file:";
    for (const char ch : file.string()) {
        // isalnum is undefined for negative values, which a plain char can hold for bytes above
        // 127.
        const auto c = static_cast<unsigned char>(ch);
        // Everything else is percent-encoded byte by byte. A bare '?' or '#' in the path would end
        // the file name in the URI and a '%' would start an escape; a space becomes %20.
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~')
            uri += static_cast<char>(c);
        else
            uri += fmt::format("%{:02X}", c);
    }
    uri += immutable ? "?mode=ro&immutable=1" : "?mode=ro";
    return uri;
}

// SQLite calls this on the committing thread after each commit in log mode. Any result but
// SQLITE_OK would be reported as an error of the statement that committed.
int OnCommit(void* checkpointer, sqlite3*, const char*, int frames) {
    static_cast<WalCheckpointer*>(checkpointer)->LogSize(frames);
    return SQLITE_OK;
}

} // namespace

StoreDatabase::StoreDatabase(std::filesystem::path file, Options options)
    : file_(std::move(file)), options_(options) {}

StoreDatabase::~StoreDatabase() {
    Close();
}

std::shared_ptr<StoreDatabase> StoreDatabase::Open(const std::filesystem::path& file, Options options) {
    std::shared_ptr<StoreDatabase> store(new StoreDatabase(file, options));
    const std::string name = file.string();
    std::string why;
    // When the folder cannot be made OpenFile is not run, so db_ stays null and the code falls
    // through to the in-memory branch below.
    OpenResult result = MakeFolders(file.parent_path(), why) ? store->OpenFile(why) : OpenResult::Unusable;
    if (result == OpenResult::Damaged || result == OpenResult::Foreign) {
        // The connection must be gone before the files are renamed, or it would go on working on
        // them under their new names.
        store->Close();
        const char* what = result == OpenResult::Damaged ? "is damaged" : "is not a save store";
        std::filesystem::path movedTo;
        std::string moveWhy;
        if (!store->MoveAside(movedTo, moveWhy)) {
            Log::Error("Save store {} {} ({}) and could not be moved aside ({}); the game goes on with "
                       "default values in memory only",
                       name, what, why, moveWhy);
            // Here db_ is null and both maps are empty: Get finds nothing until Put has filled the
            // map.
            return store;
        }
        Log::Error("Save store {} {} ({}); it was moved to {} and a new store was started", name, what, why,
                   movedTo.string());
        // The path is free now, so this attempt starts a new file. A second bad result is not
        // moved aside again but ends in memory like any other failure.
        result = store->OpenFile(why);
    }
    if (result != OpenResult::Ready) {
        // A failed attempt can leave an open connection with some statements prepared. Close makes
        // db_ null, which is what sends later Put calls to the map.
        store->Close();
        if (store->ReadIntoMemory())
            Log::Error("Save store {} cannot be written ({}); the saved values were read and this session's "
                       "changes are kept in memory only",
                       name, why);
        else
            Log::Error(
                "Save store {} cannot be opened ({}); the game goes on with default values in memory only",
                name, why);
    }
    return store;
}

std::shared_ptr<StoreDatabase> StoreDatabase::OpenPackaged(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw StorageError(fmt::format("file not found: {}", file.string()));
    std::shared_ptr<StoreDatabase> store(new StoreDatabase(file, {}));
    // Put tests this flag before WriteRow, because Prepare(false) leaves the upsert statements
    // null.
    store->readOnly_ = true;
    std::string why;
    const std::string uri = ReadOnlyUri(file, true);
    if (sqlite3_open_v2(uri.c_str(), &store->db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK ||
        store->Prepare(false, why) != OpenResult::Ready) {
        // Prepare fills in its own reason; an empty one means that the open itself failed. The
        // throw releases the store, whose destructor closes the connection.
        if (why.empty())
            why = sqlite3_errmsg(store->db_);
        throw StorageError(fmt::format("{} is not a readable store: {}", file.string(), why));
    }
    return store;
}

std::optional<std::string> StoreDatabase::Get(StoreTable table, std::string_view key) {
    const Values& memory = memory_[static_cast<int>(table)];
    // A hit here must win over the row, which may hold an older value after a failed write.
    if (auto it = memory.find(key); it != memory.end())
        return it->second;
    if (!db_)
        return std::nullopt;
    sqlite3_stmt* stmt = statements_[static_cast<int>(table)].select;
    // SQLITE_STATIC means that SQLite keeps the pointer without a copy, so the binding is cleared
    // before the caller's key can go away.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::optional<std::string> value;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The length comes from SQLite rather than from a terminating zero, and the copy is made
        // before the reset, which invalidates the text.
        value.emplace(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    } else if (rc != SQLITE_DONE) {
        Log::Error("Save store {}: \"{}\" could not be read ({}); its default is used", file_.string(), key,
                   sqlite3_errmsg(db_));
    }
    // A statement left on its row would keep its read snapshot open and hold back the checkpoints
    // of the log.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return value;
}

bool StoreDatabase::Put(StoreTable table, std::string_view key, std::string_view json) {
    Values& memory = memory_[static_cast<int>(table)];
    // No message here: Open has already reported that this session stays in memory.
    if (!db_) {
        memory.insert_or_assign(std::string(key), std::string(json));
        return false;
    }
    std::string why = "the store is read-only";
    if (!readOnly_ && WriteRow(table, key, json, &why)) {
        // The older unsaved value must go before WriteUnsaved runs. If "5" failed earlier and "7"
        // was written now, a "5" left in the map would hide the row from Get and then be written
        // over it.
        if (auto it = memory.find(key); it != memory.end())
            memory.erase(it);
        // A write that has just succeeded suggests that the file takes writes again. The result
        // stays true even if some of these retries fail.
        WriteUnsaved();
        return true;
    }
    // A later failure replaces the value of an earlier one, so just the newest value per key waits
    // for the retry.
    memory.insert_or_assign(std::string(key), std::string(json));
    Log::Error(
        "Save store {}: \"{}\" could not be written ({}); the value is kept in memory for this session",
        file_.string(), key, why);
    return false;
}

std::vector<std::string> StoreDatabase::Keys(StoreTable table) {
    // The set sorts the keys and merges the two sources: a map with "b" and a file with "a" and
    // "b" give "a", "b".
    std::set<std::string> keys;
    for (const auto& [key, value] : memory_[static_cast<int>(table)])
        keys.insert(key);
    if (db_) {
        sqlite3_stmt* stmt = nullptr;
        const std::string sql = fmt::format("SELECT key FROM {}", TableNames[static_cast<int>(table)]);
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            int rc = SQLITE_OK;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                keys.emplace(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
            }
            // The keys read before the error are still returned.
            if (rc != SQLITE_DONE)
                Log::Error("Save store {}: its keys could not all be listed ({})", file_.string(),
                           sqlite3_errmsg(db_));
        } else {
            Log::Error("Save store {}: its keys could not be listed ({})", file_.string(),
                       sqlite3_errmsg(db_));
        }
        sqlite3_finalize(stmt);
    }
    return {keys.begin(), keys.end()};
}

StoreDatabase::OpenResult StoreDatabase::OpenFile(std::string& why) {
    // SQLite would create the file world-readable; made here first, its log and index inherit 0600.
    const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // O_EXCL leaves an existing file and its permissions alone. A new file has zero bytes, which
    // SQLite takes as an empty database, so it passes the checks below.
    if (fd >= 0) {
        ::close(fd);
    } else if (errno != EEXIST) {
        why = fmt::format("cannot create the file: {}", std::strerror(errno));
        return OpenResult::Unusable;
    }
    auto failed = [&](int rc) {
        // A failed open normally still yields a handle that holds the message; without one, the
        // text for the code has to do.
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
    };
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK)
        return failed(rc);
    // Only another process writing the same file can hold us up; rather than stall frames, a write that
    // waited this long fails and is kept in memory until the next one.
    sqlite3_busy_timeout(db_, 200);
    // SQLite quietly opens a write-protected file for reading only, so a successful open does not
    // prove that it can be written.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file is read-only";
        return OpenResult::Unusable;
    }
    // Nothing is written until the file is known to be whole and ours: a damaged or foreign file is
    // moved aside exactly as it was found.
    std::string answer;
    // Opening reads nothing from the file, so one that is no database shows up here, as
    // SQLITE_NOTADB.
    if ((rc = QueryText(db_, "PRAGMA quick_check", answer)) != SQLITE_OK)
        return failed(rc);
    if (answer != "ok") {
        why = OneLine(answer);
        return OpenResult::Damaged;
    }
    if ((rc = CheckTables(why)) != SQLITE_OK)
        return rc == SQLITE_MISMATCH ? OpenResult::Foreign : failed(rc);
    if ((rc = QueryText(db_, "PRAGMA journal_mode=WAL", answer)) != SQLITE_OK)
        return failed(rc);
    // When SQLite cannot change the mode it may answer with the mode still in force instead of an
    // error, so the answer has to be compared.
    if (answer != "wal") {
        why = "no write-ahead log can be kept beside the file";
        return OpenResult::Unusable;
    }
    // This setting belongs to the connection and is needed at each opening; the log mode is stored
    // in the file.
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failed(rc);
    return Prepare(true, why);
}

// A store holds our two tables as we make them, or nothing yet; anything else belongs to another
// program. SQLITE_MISMATCH says so.
int StoreDatabase::CheckTables(std::string& why) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT type, name, sql FROM sqlite_schema", -1, &stmt, nullptr);
    // SQLITE_OK asks for the next row. The loop ends with SQLITE_DONE, with an error, or with the
    // SQLITE_MISMATCH set below; an empty schema is done at the first step and passes.
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto text = [&](int column) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            return std::string(t ? t : "");
        };
        const std::string type = text(0), name = text(1), sql = text(2);
        const bool ours =
            type == "table" && std::any_of(std::begin(TableNames), std::end(TableNames), [&](const char* n) {
                // SQLite stores the statement without IF NOT EXISTS, so this matches what Prepare
                // creates. One table alone passes too, and Prepare adds the other.
                return name == n && sql == fmt::format("CREATE TABLE {} {}", n, TableColumns);
            });
        if (!ours) {
            why = fmt::format("it holds the {} \"{}\" of another program", type, name);
            rc = SQLITE_MISMATCH;
        } else {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The loop index is the StoreTable value. Tables are created first, since a statement cannot be
// prepared against a missing one; without write access a missing table therefore fails the
// opening.
StoreDatabase::OpenResult StoreDatabase::Prepare(bool writable, std::string& why) {
    for (int t = 0; t < 2; ++t) {
        const std::string create =
            fmt::format("CREATE TABLE IF NOT EXISTS {} {}", TableNames[t], TableColumns);
        const std::string select = fmt::format("SELECT value FROM {} WHERE key = ?1", TableNames[t]);
        const std::string upsert = fmt::format("INSERT INTO {} (key, value) VALUES (?1, ?2) ON CONFLICT "
                                               "(key) DO UPDATE SET value = excluded.value",
                                               TableNames[t]);
        int rc = writable ? sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr) : SQLITE_OK;
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v3(db_, select.c_str(), -1, SQLITE_PREPARE_PERSISTENT,
                                    &statements_[t].select, nullptr);
        if (rc == SQLITE_OK && writable)
            rc = sqlite3_prepare_v3(db_, upsert.c_str(), -1, SQLITE_PREPARE_PERSISTENT,
                                    &statements_[t].upsert, nullptr);
        // Statements prepared before the failure stay in statements_ until Close finalizes them.
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(db_);
            return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
        }
    }
    if (writable) {
        // A commit hook of our own also switches off SQLite's automatic checkpoint inside commits.
        checkpointer_ = std::make_unique<WalCheckpointer>(file_, options_.checkpointFrames);
        // The hook keeps a bare pointer, so no commit may run on this connection once the
        // checkpointer is gone.
        sqlite3_wal_hook(db_, &OnCommit, checkpointer_.get());
    }
    return OpenResult::Ready;
}

// The damaged file keeps its log and index beside it under the new name, so that it can still be opened
// as it was. The log goes first: a fresh file must never meet the old file's log.
bool StoreDatabase::MoveAside(std::filesystem::path& movedTo, std::string& why) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file_.string();
    std::error_code ec;
    std::string target;
    for (int n = 0;; ++n) {
        target = base + ".corrupt-" + stamp + (n ? fmt::format("-{}", n) : "");
        // All three names must be free, because a rename silently replaces an existing file.
        // Within the same second the name gets "-1", then "-2", and so on.
        if (!std::filesystem::exists(target, ec) && !std::filesystem::exists(target + "-wal", ec) &&
            !std::filesystem::exists(target + "-shm", ec))
            break;
    }
    std::vector<std::string> moved;
    for (const char* suffix : {"-wal", "-shm", ""}) {
        if (!std::filesystem::exists(base + suffix, ec))
            continue;
        std::filesystem::rename(base + suffix, target + suffix, ec);
        if (ec) {
            // Saved first, because the renames below overwrite ec.
            why = ec.message();
            // Puts back what was already moved: if the log went and the index failed, the log
            // returns to its file.
            for (const std::string& s : moved)
                std::filesystem::rename(target + s, base + s, ec);
            return false;
        }
        moved.emplace_back(suffix);
    }
    movedTo = target;
    return true;
}

// What a file that cannot be written still holds, for a session that goes on in memory. A read-only
// folder may not let SQLite make the log's index; the immutable form then reads the file alone.
bool StoreDatabase::ReadIntoMemory() {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file_, ec))
        return false;
    // The first form can also read values that are still in the log, so the immutable one is tried
    // only after it fails.
    for (const bool immutable : {false, true}) {
        sqlite3* ro = nullptr;
        // Local to each attempt, so that a half-read table never reaches memory_.
        Values read[2];
        const std::string uri = ReadOnlyUri(file_, immutable);
        bool ok =
            sqlite3_open_v2(uri.c_str(), &ro, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
        for (int t = 0; t < 2 && ok; ++t) {
            sqlite3_stmt* stmt = nullptr;
            const std::string sql = fmt::format("SELECT key, value FROM {}", TableNames[t]);
            if (sqlite3_prepare_v2(ro, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
                // A file that never got its tables holds nothing; any other failure means it is unreadable.
                ok = sqlite3_errcode(ro) == SQLITE_ERROR;
                continue;
            }
            int rc = SQLITE_OK;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                read[t].insert_or_assign(key ? key : "", value ? value : "");
            }
            ok = rc == SQLITE_DONE;
            sqlite3_finalize(stmt);
        }
        sqlite3_close(ro);
        if (ok) {
            memory_[0] = std::move(read[0]);
            memory_[1] = std::move(read[1]);
            return true;
        }
    }
    return false;
}

bool StoreDatabase::WriteRow(StoreTable table, std::string_view key, std::string_view json,
                             std::string* why) {
    sqlite3_stmt* stmt = statements_[static_cast<int>(table)].upsert;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, json.data(), static_cast<int>(json.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(stmt);
    // Taken before the reset and the rollback, which can replace the connection's message.
    if (rc != SQLITE_DONE && why)
        *why = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // A statement that fails in its commit is rolled back by SQLite; make sure no transaction stays open
    // to swallow the next writes.
    if (rc != SQLITE_DONE && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc == SQLITE_DONE;
}

void StoreDatabase::WriteUnsaved() {
    for (int t = 0; t < 2; ++t) {
        Values& memory = memory_[t];
        for (auto it = memory.begin(); it != memory.end();) {
            // Calls WriteRow rather than Put, which would call back into this method. A null
            // reason keeps retries quiet: the failure was logged when the value was first kept.
            if (WriteRow(static_cast<StoreTable>(t), it->first, it->second, nullptr))
                it = memory.erase(it);
            else
                ++it;
        }
    }
}

void StoreDatabase::AwaitCheckpoints() {
    // Null for packaged stores and for sessions in memory, where there is nothing to wait for.
    if (checkpointer_)
        checkpointer_->AwaitIdle();
}

void StoreDatabase::Close() {
    // sqlite3_close refuses to close a connection that still has statements. Clearing them lets
    // Close run again from the destructor.
    for (Statements& s : statements_) {
        sqlite3_finalize(s.select);
        sqlite3_finalize(s.upsert);
        s = {};
    }
    // The checkpoint thread's connection goes first, so that closing the last one copies the log into
    // the file and removes it.
    checkpointer_.reset();
    sqlite3_close(db_);
    db_ = nullptr;
}

} // namespace eng
