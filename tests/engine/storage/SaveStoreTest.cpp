/*
 * These tests drive the store through its public calls and check three things: the values read
 * back, the errors logged and the files left in the folder. Most open a store in a fresh temporary
 * folder, write, close it by leaving a scope and open it again, so that the second store has to
 * read from disk. Raw text put through Database() and bytes written straight into the file produce
 * states that Write would not. Error counts are exact, so the log is cleared just before the step
 * under test.
 */
#include "engine/storage/SaveStore.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessStatics.h"
#include "engine/storage/Preferences.h"
#include "tests/engine/storage/IntegrityCheck.h"
#include "tests/engine/storage/ReadOnlyFolder.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

using eng::SaveStore;
using eng::StoreTable;
using eng::Vector2;
using eng::Vector3;
using eng::test::IntegrityCheck;
using eng::test::ReadOnlyFolder;
using eng::test::TempFolder;

namespace {

// A record with a number, a text, a nested vector and a list, so that one value takes several
// kinds of field through the store.
struct Sample {
    int Count = 0;
    std::string Name;
    Vector3 Where;
    std::vector<int> List;

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("Count", &Sample::Count), eng::Tunable("Name", &Sample::Name),
                              eng::Tunable("Where", &Sample::Where), eng::Tunable("List", &Sample::List)};
    }
};

using EggDict = std::map<int, std::pair<bool, bool>>;

// A file that cannot be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening for both reading and writing keeps the bytes outside the written range, which lets a
// test damage the middle of a file. That mode fails on a missing file, so the second open creates
// it.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    if (!out)
        out.open(file, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A database as another program (or an older journal mode) would leave it, without the store's help.
void Execute(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The message is read from db, so the handle is closed only after this check.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        files.push_back(e.path());
    // A directory is listed in no fixed order; sorting lets tests compare two listings and use
    // front().
    std::sort(files.begin(), files.end());
    return files;
}

// Counts the errors since the last ClearEntries; entries of other levels are left out.
std::size_t Errors() {
    std::size_t n = 0;
    for (const eng::LogEntry& e : eng::Log::Entries())
        n += e.level == eng::LogLevel::Error ? 1 : 0;
    return n;
}

// Each test gets its own fixture object and so its own folder. The log is shared by the whole
// process, so SetUp empties it and silences its echo, and TearDown turns the echo on again.
class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::Log::ClearEntries();
    }
    void TearDown() override { eng::Log::SetEcho(true); }

    std::filesystem::path File() const { return folder / "save.db"; }

    TempFolder folder;
};

} // namespace

TEST_F(SaveStoreTest, NeverWrittenKeysReadTheirDefaultsWithoutAnError) {
    SaveStore store = SaveStore::Open(File());
    EXPECT_EQ(store.Read("Int", 7), 7);
    EXPECT_EQ(store.Read("Float", 0.5f), 0.5f);
    EXPECT_EQ(store.Read("Bool", true), true);
    EXPECT_EQ(store.Read("Text", "none"), "none");
    EXPECT_EQ(store.Read("Dict", EggDict{{1, {true, false}}}), (EggDict{{1, {true, false}}}));
    EXPECT_EQ(store.Read("Record", Sample{3, "x", {}, {}}).Count, 3);
    // Reading with a default does not store that default.
    EXPECT_FALSE(store.HasKey("Int"));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(SaveStoreTest, EveryKindOfValueSurvivesClosingAndReopening) {
    // The unsorted list shows that order is kept, the name has letters outside ASCII, and the
    // dictionary below has a negative key.
    const Sample record{42, "Ünïcode", {1.5f, -2.25f, 1e-3f}, {3, 1, 2}};
    const EggDict eggs{{10, {true, false}}, {-4, {false, true}}};
    {
        SaveStore store = SaveStore::Open(File());
        EXPECT_TRUE(store.Write("Int", -123456));
        store.Write("Float", 0.1f);
        store.Write("Bool", false);
        store.Write("Text", "first");
        store.Write("Text", "second"); // the last write wins
        store.Write("Vector2", Vector2{0.25f, 8.0f});
        store.Write("Quaternion", eng::Quaternion{0.0f, 0.7071068f, 0.0f, 0.7071068f});
        store.Write("Record", record);
        store.Write("Dict", eggs);
        store.Write("List", std::vector<std::string>{"a", "", "c"});
        store.Write("Pair", std::pair<int, bool>{5, true});
    }
    SaveStore store = SaveStore::Open(File());
    EXPECT_EQ(store.Read("Int", 0), -123456);
    // -123456 is small enough for a float to hold exactly, so the comparison needs no tolerance.
    EXPECT_EQ(store.Read("Int", 0.0f), -123456.0f) << "a whole number reads as a float too";
    // Compared for equality on purpose: the stored text must carry enough digits to give back the
    // same float.
    EXPECT_EQ(store.Read("Float", 0.0f), 0.1f);
    EXPECT_EQ(store.Read("Bool", true), false);
    EXPECT_EQ(store.Read("Text", ""), "second");
    EXPECT_EQ(store.Read("Vector2", Vector2{}).y, 8.0f);
    EXPECT_EQ(store.Read("Quaternion", eng::Quaternion{}).w, 0.7071068f);
    const Sample back = store.Read("Record", Sample{});
    EXPECT_EQ(back.Count, record.Count);
    EXPECT_EQ(back.Name, record.Name);
    EXPECT_EQ(back.Where.x, record.Where.x);
    EXPECT_EQ(back.Where.y, record.Where.y);
    EXPECT_EQ(back.Where.z, record.Where.z);
    EXPECT_EQ(back.List, record.List);
    EXPECT_EQ(store.Read("Dict", EggDict{}), eggs);
    EXPECT_EQ(store.Read("List", std::vector<std::string>{}), (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ(store.Read("Pair", std::pair<int, bool>{}), (std::pair<int, bool>{5, true}));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(SaveStoreTest, ARecordMissingAFieldKeepsTheDefaultsField) {
    SaveStore store = SaveStore::Open(File());
    // Put stores the JSON text directly, as a record saved before Name, Where and List existed
    // would look.
    store.Database()->Put(StoreTable::Entries, "Record", R"({"Count": 9})");
    const Sample back = store.Read("Record", Sample{0, "fallback", {}, {}});
    EXPECT_EQ(back.Count, 9);
    EXPECT_EQ(back.Name, "fallback");
    EXPECT_EQ(Errors(), 0u);
}

// Each case stores a value of one kind and reads it as another.
TEST_F(SaveStoreTest, AValueOfAnotherTypeReadsTheDefaultWithOneErrorAndStaysStored) {
    // The text put in the table, and a check that reads it as another type and returns true if the
    // default came back.
    struct Case {
        const char* stored;
        std::function<bool(const SaveStore&)> readsDefault;
    };
    // Among the cases are a fraction read as an int, a pair with one element instead of two, text
    // that is not JSON, and 2147483648, one more than the largest 32-bit int. Each must be refused
    // as a whole, not rounded, filled up or wrapped.
    const std::vector<Case> cases = {
        {"12", [](const SaveStore& s) { return s.Read("K", true) == true; }},
        {"0.5", [](const SaveStore& s) { return s.Read("K", 3) == 3; }},
        {"\"text\"", [](const SaveStore& s) { return s.Read("K", 3) == 3; }},
        {"12",
         [](const SaveStore& s) {
             return s.Read("K", Vector3{1, 2, 3}).z == 3.0f;
         }},
        {"[1, 2, 3]",
         [](const SaveStore& s) {
             return s.Read("K", Sample{5, "", {}, {}}).Count == 5;
         }},
        {R"({"Count": "many", "Name": "kept?"})",
         [](const SaveStore& s) {
             // The stored Name is a valid text, but the wrong Count rejects the whole record, so
             // Name comes from the default too. A missing field, by contrast, is filled in alone.
             return s.Read("K", Sample{5, "", {}, {}}).Name.empty();
         }},
        {R"([[1, [true]]])",
         [](const SaveStore& s) {
             return s.Read("K", EggDict{{2, {true, true}}}).size() == 1;
         }},
        {"{not json", [](const SaveStore& s) { return s.Read("K", std::string("d")) == "d"; }},
        {"2147483648", [](const SaveStore& s) { return s.Read("K", 1) == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // A folder for each case, so that no case sees the value of the one before.
        TempFolder here;
        {
            SaveStore store = SaveStore::Open(here / "save.db");
            store.Database()->Put(StoreTable::Entries, "K", c.stored);
            // Cleared after the Put, so that the count covers the read alone.
            eng::Log::ClearEntries();
            EXPECT_TRUE(c.readsDefault(store));
            EXPECT_EQ(Errors(), 1u);
            EXPECT_EQ(eng::Log::CountContaining("\"K\" holds a value of another type", eng::LogLevel::Error),
                      1u);
        }
        // Opened again and read as raw text, which shows that the failed read did not replace the
        // value with the default.
        EXPECT_EQ(SaveStore::Open(here / "save.db").Database()->Get(StoreTable::Entries, "K"), c.stored)
            << "the stored value stays until the key is written";
    }
}

TEST_F(SaveStoreTest, KeysListEveryWrittenKeyOfItsOwnTableOnceAfterReopeningAndInMemory) {
    {
        SaveStore store = SaveStore::Open(File());
        EXPECT_TRUE(store.Keys().empty());
        store.Write("b", 1);
        store.Write("a", "x");
        store.Write("b", 2);
        eng::Preferences(store.Database()).SetInt("pref", 3);
        // "b" was written twice and is listed once, the keys come sorted, and "pref" is absent
        // because preferences have their own table.
        EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "b"}));
    }
    SaveStore reopened = SaveStore::Open(File());
    EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"a", "b"}));
    // Declared before the in-memory store, so that the store is gone by the time the folder
    // becomes writable again.
    ReadOnlyFolder readOnly(folder.Path());
    if (!readOnly.Active())
        GTEST_SKIP() << "this user can write to any folder";
    SaveStore inMemory = SaveStore::Open(File());
    inMemory.Write("c", true);
    // "a" is now both in the file and in the session's memory, and must still be listed once.
    inMemory.Write("a", "y");
    EXPECT_EQ(inMemory.Keys(), (std::vector<std::string>{"a", "b", "c"})) << "the file's and the session's";
}

TEST_F(SaveStoreTest, ADamagedFileIsMovedAsideWithItsLogAndAFreshStoreStarts) {
    // A name for the trace, and a function that leaves a damaged file at the given path.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
    };
    const std::vector<Case> cases = {
        {"not a database",
         [](const std::filesystem::path& f) { WriteBytes(f, "these are not the saved games"); }},
        {"overwritten pages",
         [](const std::filesystem::path& f) {
             {
                 SaveStore store = SaveStore::Open(f);
                 for (int i = 0; i < 200; ++i)
                     store.Write("Key" + std::to_string(i), std::string(300, 'v'));
             }
             // Overwrites bytes 8192 to 20479 and leaves the start of the file, with SQLite's
             // header, as it was. The file still looks like a database, so a look at the header
             // alone would not find the damage.
             WriteBytes(f, std::string(4096 * 3, '\x5a'), 4096 * 2);
         }},
        {"overwritten pages of a file without a log",
         [](const std::filesystem::path& f) {
             // Made with plain SQLite, so the file has never been in write-ahead log mode. The 200
             // values of 300 bytes come to 60000 bytes, which puts the overwritten range well
             // inside the file.
             std::string sql = "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
                               "WITHOUT ROWID;";
             for (int i = 0; i < 200; ++i)
                 sql += "INSERT INTO entries VALUES ('Key" + std::to_string(i) + "', '" +
                        std::string(300, 'v') + "');";
             Execute(f, sql);
             WriteBytes(f, std::string(4096 * 3, '\x5a'), 4096 * 2);
         }},
        {"a database of another program with a table of the same name",
         [](const std::filesystem::path& f) {
             // This file is sound SQLite, but its entries table lacks the key and value columns,
             // so it cannot serve as a store and is moved aside like a damaged one.
             Execute(f,
                     "CREATE TABLE entries (id INTEGER, name TEXT); INSERT INTO entries VALUES (1, 'Key0');");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder here;
        const std::filesystem::path file = here / "save.db";
        c.damage(file);
        // Taken after the damage and before the store opens, to compare with the file moved aside.
        const std::string before = ReadBytes(file);
        eng::Log::ClearEntries();
        {
            SaveStore store = SaveStore::Open(file);
            EXPECT_EQ(Errors(), 1u);
            // Some cases did hold a Key0; the default shows that nothing was carried over into the
            // new store.
            EXPECT_EQ(store.Read("Key0", std::string("fresh")), "fresh");
            EXPECT_TRUE(store.Write("After", 1));
        }
        std::vector<std::filesystem::path> aside;
        // rfind with position 0 tests whether the name starts with this prefix.
        for (const auto& f : FilesIn(here.Path()))
            if (f.filename().string().rfind("save.db.corrupt-", 0) == 0)
                aside.push_back(f);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), before) << "the damaged file is kept as it was";
        EXPECT_EQ(eng::Log::CountContaining(aside[0].string(), eng::LogLevel::Error), 1u)
            << "the error line says where it went";
        // SQLite's messages and integrity reports can span several lines; the log entry must not.
        for (const eng::LogEntry& e : eng::Log::Entries())
            EXPECT_EQ(e.text.find('\n'), std::string::npos) << "one line: " << e.text;
        for (const char* beside : {"-wal", "-shm"})
            EXPECT_FALSE(std::filesystem::exists(aside[0].string() + beside))
                << "nothing was added beside it";
        // The new store must also last: it is opened again from disk, and its file must pass
        // SQLite's check.
        EXPECT_EQ(SaveStore::Open(file).Read("After", 0), 1);
        EXPECT_EQ(IntegrityCheck(file), "ok");
    }
}

TEST_F(SaveStoreTest, AnEmptyFileIsAnEmptyStoreNotADamagedOne) {
    // Creates a file of zero bytes, which SQLite takes as a new, empty database.
    WriteBytes(File(), "");
    SaveStore store = SaveStore::Open(File());
    EXPECT_TRUE(store.Write("A", 1));
    EXPECT_EQ(Errors(), 0u);
    // Counted while the store is open, when the -wal and -shm files stand beside save.db.
    EXPECT_EQ(FilesIn(folder.Path()).size(), 3u) << "the file with its log and index, nothing moved";
}

TEST_F(SaveStoreTest, AReadOnlyFolderKeepsTheSavedValuesAndTheSessionGoesOnInMemory) {
    {
        SaveStore store = SaveStore::Open(File());
        store.Write("Saved", 5);
        store.Write("Text", "on disk");
    }
    // Read once the first store has closed, so that these are the file's settled bytes.
    const std::string before = ReadBytes(File());
    {
        // Lives longer than the store opened below, so the folder stays read-only until that store
        // has closed.
        ReadOnlyFolder readOnly(folder.Path());
        if (!readOnly.Active())
            GTEST_SKIP() << "this user can write to any folder";
        eng::Log::ClearEntries();
        SaveStore store = SaveStore::Open(File());
        // The error comes from opening the store, before any write is tried.
        EXPECT_EQ(Errors(), 1u);
        EXPECT_EQ(eng::Log::CountContaining("kept in memory only", eng::LogLevel::Error), 1u);
        EXPECT_EQ(store.Read("Saved", 0), 5) << "what was saved is still read";
        store.Write("Saved", 6);
        store.Write("New", true);
        // The value in memory hides the 5 in the file; the file itself still holds 5, as the
        // reopening below shows.
        EXPECT_EQ(store.Read("Saved", 0), 6) << "the session goes on with its own values";
        EXPECT_TRUE(store.Read("New", false));
        EXPECT_EQ(Errors(), 1u) << "one line for the session, not one per write";
    }
    EXPECT_EQ(ReadBytes(File()), before) << "the file is untouched";
    // The folder is writable again, so this store reads the file alone: the session's 6 and its
    // "New" ended with it.
    SaveStore store = SaveStore::Open(File());
    EXPECT_EQ(store.Read("Saved", 0), 5);
    EXPECT_EQ(store.Read("Text", ""), "on disk");
    EXPECT_FALSE(store.HasKey("New"));
}

TEST_F(SaveStoreTest, AReadOnlyFolderWithoutAStoreStartsFromDefaultsInMemory) {
    ReadOnlyFolder readOnly(folder.Path());
    if (!readOnly.Active())
        GTEST_SKIP() << "this user can write to any folder";
    // The folder "sub" does not exist and cannot be made, so there is no file to read from either.
    SaveStore store = SaveStore::Open(folder / "sub" / "save.db");
    EXPECT_EQ(Errors(), 1u);
    EXPECT_EQ(store.Read("A", 1), 1);
    store.Write("A", 2);
    EXPECT_EQ(store.Read("A", 1), 2);
    EXPECT_TRUE(FilesIn(folder.Path()).empty());
}

// A full disk, as the file-size limit makes it: a write that needs more room fails, the file keeps every
// earlier value, and the value waits in memory until a write succeeds again.
TEST_F(SaveStoreTest, AFullDiskFailsTheWriteAndKeepsTheFileWhole) {
    SaveStore store = SaveStore::Open(File());
    store.Write("Saved", 1);
    store.Write("Other", std::string(2000, 'o'));

    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // Going over the file-size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write call fails with an error instead, and the store can handle it.
    auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // With the limit at the size of the largest file, no file can grow past that size, and the
    // 200000 bytes of "Big" do not fit.
    std::uintmax_t largest = 0;
    for (const auto& f : FilesIn(folder.Path()))
        largest = std::max(largest, std::filesystem::file_size(f));
    rlimit full = previous;
    // Only the soft limit is lowered; a process may raise that again up to the hard limit without
    // special rights.
    full.rlim_cur = static_cast<rlim_t>(largest);
    setrlimit(RLIMIT_FSIZE, &full);
    eng::Log::ClearEntries();
    const bool written = store.Write("Big", std::string(200000, 'b'));
    // Limit and signal handler are restored before the checks, which open the database again and
    // may need to write.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(Errors(), 1u);
    EXPECT_EQ(eng::Log::CountContaining("\"Big\" could not be written", eng::LogLevel::Error), 1u);
    EXPECT_EQ(store.Read("Big", std::string()).size(), 200000u) << "the session goes on with the value";
    EXPECT_EQ(store.Read("Saved", 0), 1);
    EXPECT_EQ(IntegrityCheck(File()), "ok");
    {
        // A second store on the same file, with the first still open, sees only what reached the
        // disk and not the value held in memory.
        SaveStore reopened = SaveStore::Open(File());
        EXPECT_EQ(reopened.Read("Saved", 0), 1) << "nothing saved before was lost";
        EXPECT_EQ(reopened.Read("Other", std::string()).size(), 2000u);
        EXPECT_FALSE(reopened.HasKey("Big"));
    }

    // Writing another key also writes the held "Big"; the caller does not have to write it again.
    EXPECT_TRUE(store.Write("Saved", 2)) << "with room again, writes succeed";
    SaveStore reopened = SaveStore::Open(File());
    EXPECT_EQ(reopened.Read("Saved", 0), 2);
    EXPECT_EQ(reopened.Read("Big", std::string()).size(), 200000u) << "the held value went with it";
}

TEST_F(SaveStoreTest, FolderAndFilesAreForTheUserOnly) {
    // Neither "data" nor "cloudclimb" exists yet, so the store has to create both, and the mode of
    // each is checked.
    const std::filesystem::path file = folder / "data" / "cloudclimb" / "save.db";
    SaveStore store = SaveStore::Open(file);
    store.Write("A", 1);
    auto mode = [](const std::filesystem::path& p) {
        // Starts at zero, so a file that is missing gives mode 0 and fails the comparison.
        struct stat st {};
        ::stat(p.c_str(), &st);
        // Keeps the permission bits and drops those for the kind of file.
        return st.st_mode & 0777;
    };
    EXPECT_EQ(mode(folder / "data"), 0700u);
    EXPECT_EQ(mode(file.parent_path()), 0700u);
    // The store is still open here, so its log and index exist and can be checked; they hold saved
    // data too.
    for (const char* suffix : {"", "-wal", "-shm"})
        EXPECT_EQ(mode(file.string() + suffix), 0600u) << suffix;
}

TEST_F(SaveStoreTest, TheDefaultLocationFollowsTheUsersDataFolder) {
    // A null xdg means that the variable is unset, which is a different case from an empty one.
    struct Case {
        const char* xdg;
        const char* home;
        std::filesystem::path expected;
    };
    // Copied into strings, because the pointer from getenv may no longer hold after setenv.
    const std::string xdgBefore = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string homeBefore = std::getenv("HOME") ? std::getenv("HOME") : "";
    // Only an absolute XDG_DATA_HOME counts. Unset, empty and relative values all fall back to
    // .local/share under HOME.
    for (const Case& c : {Case{"/data/xdg", "/home/u", "/data/xdg/cloudclimb"},
                          Case{nullptr, "/home/u", "/home/u/.local/share/cloudclimb"},
                          Case{"", "/home/u", "/home/u/.local/share/cloudclimb"},
                          Case{"relative/dir", "/home/u", "/home/u/.local/share/cloudclimb"}}) {
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(SaveStore::Directory(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    // Comes after the loop, because a set folder would hide what the environment gives.
    SaveStore::SetDirectory(folder.Path());
    EXPECT_EQ(SaveStore::Directory(), folder.Path()) << "a set folder wins";
    // An empty earlier value is restored as unset; both lead to the same folder.
    xdgBefore.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", xdgBefore.c_str(), 1);
    setenv("HOME", homeBefore.c_str(), 1);
}

TEST_F(SaveStoreTest, TheDefaultStoreAndPreferencesShareOneFileAndReopenAfterAFreshStart) {
    SaveStore::SetDirectory(folder.Path());
    SaveStore::Default().Write("EggCoin", 12);
    eng::Preferences::Default().SetInt("EggCoin", 3);
    // Drops the shared store and preferences, so that the Default() calls below open the file
    // again instead of answering from the old objects. The folder set above still holds
    // afterwards.
    eng::ProcessStatics::ResetAll();
    EXPECT_EQ(SaveStore::Default().File(), folder / "save.db");
    // The same key holds 12 in the store and 3 in the preferences, so a shared table would show up
    // as one overwriting the other.
    EXPECT_EQ(SaveStore::Default().Read("EggCoin", 0), 12);
    EXPECT_EQ(eng::Preferences::Default().GetInt("EggCoin"), 3) << "a table of its own in the same file";
    EXPECT_EQ(FilesIn(folder.Path()).front(), folder / "save.db");
    // Closes the shared store before the fixture removes its folder.
    eng::ProcessStatics::ResetAll();
}

TEST_F(SaveStoreTest, PreferencesHoldWholeNumbersAndTexts) {
    {
        // The store is a temporary that is gone after this line, so the preferences must keep the
        // database open by themselves.
        eng::Preferences prefs(SaveStore::Open(File()).Database());
        EXPECT_EQ(prefs.GetInt("Game_days"), 0);
        EXPECT_EQ(prefs.GetString("Game_view"), "");
        EXPECT_FALSE(prefs.HasKey("Game_days"));
        prefs.SetInt("Game_days", 4);
        prefs.SetInt("Game_remain", -1);
        prefs.SetString("Game_view", "12/27/2026 15:36:57");
    }
    eng::Preferences prefs(SaveStore::Open(File()).Database());
    EXPECT_TRUE(prefs.HasKey("Game_days"));
    EXPECT_EQ(prefs.GetInt("Game_days"), 4);
    EXPECT_EQ(prefs.GetInt("Game_remain"), -1);
    EXPECT_EQ(prefs.GetString("Game_view"), "12/27/2026 15:36:57");
    EXPECT_EQ(Errors(), 0u);
    // The text stays under its key; the number read is 0, as for a missing key, but here an error
    // is logged as well.
    EXPECT_EQ(prefs.GetInt("Game_view"), 0) << "a text read as a number is a wrong type";
    EXPECT_EQ(Errors(), 1u);
}

TEST_F(SaveStoreTest, APackagedStoreIsReadWithoutTouchingItsFolderAndRaisesForWhatIsMissing) {
    // Caught by hand and not with EXPECT_THROW, because the message is checked too.
    try {
        SaveStore::OpenPackaged(folder / "Missing.db");
        FAIL() << "a missing packaged store raises";
    } catch (const eng::StorageError& e) {
        EXPECT_NE(std::string(e.what()).find("file not found"), std::string::npos) << e.what();
    }
    WriteBytes(folder / "Text.db", "plain text");
    // A normal Open would move such a file aside and start afresh; a packaged store raises
    // instead.
    EXPECT_THROW(SaveStore::OpenPackaged(folder / "Text.db"), eng::StorageError);

    const std::filesystem::path file = folder / "Packaged.db";
    // The store is a temporary that closes at the end of this statement, so the listing below
    // shows the folder at rest.
    SaveStore::Open(file).Write("Ombrix0.TableSample", std::map<int, std::string>{{3, "three"}});
    const auto filesBefore = FilesIn(folder.Path());
    ReadOnlyFolder readOnly(folder.Path());
    SaveStore packaged = SaveStore::OpenPackaged(file);
    EXPECT_EQ((packaged.ReadOrThrow<std::map<int, std::string>>("Ombrix0.TableSample")),
              (std::map<int, std::string>{{3, "three"}}));
    // Read gives the default for a missing key without logging, while ReadOrThrow raises both for
    // a missing key and for a value of another type.
    EXPECT_EQ(packaged.Read("CurrGold", 7), 7);
    EXPECT_THROW(packaged.ReadOrThrow<int>("CurrGold"), eng::StorageError);
    EXPECT_THROW(packaged.ReadOrThrow<int>("Ombrix0.TableSample"), eng::StorageError);
    EXPECT_EQ(FilesIn(folder.Path()), filesBefore) << "no log or index beside a packaged store";
    EXPECT_EQ(Errors(), 0u);
}

// JSON has no form for them: a write that stored null would read back as the default.
TEST_F(SaveStoreTest, AValueHoldingANumberThatIsNotFiniteIsRefusedAndTheStoredValueStays) {
    SaveStore store = SaveStore::Open(File());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Valid values come first, so that each refused write has something it could have damaged.
    ASSERT_TRUE(store.Write("Float", 1.5f));
    ASSERT_TRUE(store.Write("Where", Vector3{1, 2, 3}));
    ASSERT_TRUE(store.Write("Times", std::vector<double>{1.0}));
    eng::Log::ClearEntries();
    EXPECT_FALSE(store.Write("Float", nan));
    EXPECT_FALSE(store.Write("Float", -inf));
    // One infinite component is enough to refuse the whole vector; the 1 and the 3 are not stored
    // on their own.
    EXPECT_FALSE(store.Write("Where", Vector3{1, inf, 3}));
    EXPECT_FALSE(store.Write("Times", std::vector<double>{1.0, std::numeric_limits<double>::infinity()}));
    // Four refused writes, four errors: two for the float, one for the vector and one for the
    // list.
    EXPECT_EQ(Errors(), 4u);
    EXPECT_EQ(eng::Log::CountContaining("NaN or infinite", eng::LogLevel::Error), 4u);
    // Cleared so that the last count covers only the reads, which must find good values.
    eng::Log::ClearEntries();
    EXPECT_EQ(store.Read("Float", 0.0f), 1.5f);
    EXPECT_EQ(store.Read("Where", Vector3{}), (Vector3{1, 2, 3}));
    EXPECT_EQ(store.Read("Times", std::vector<double>{}), std::vector<double>{1.0});
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(SaveStoreTest, TextThatIsNotUtf8IsStoredNotRefused) {
    SaveStore store = SaveStore::Open(File());
    EXPECT_TRUE(store.Write("Name", std::string("ok\xff")));
    // The byte 0xFF cannot occur in UTF-8, so it is replaced by U+FFFD, the three bytes EF BF BD,
    // and the three stored bytes come back as five.
    EXPECT_EQ(store.Read("Name", ""), "ok\xEF\xBF\xBD");
}

// The log is copied back into the file by the background thread while the session goes on: the file
// grows although the main thread never checkpoints.
TEST_F(SaveStoreTest, TheLogIsCopiedIntoTheFileWhileTheStoreIsOpen) {
    // The low threshold makes checkpoints due many times during the 300 writes.
    SaveStore store = SaveStore::Open(File(), {.checkpointFrames = 16});
    const auto before = std::filesystem::file_size(File());
    for (int i = 0; i < 300; ++i)
        store.Write("Key" + std::to_string(i), std::string(500, 'x'));
    // The copying runs on another thread, so the size is read only after it has caught up. The
    // store stays open, because closing it could also copy the log and would prove nothing about
    // the thread.
    store.Database()->AwaitCheckpoints();
    // The values alone come to 300 * 500 = 150000 bytes, so growth of more than 102400 shows that
    // most of them have reached the file.
    EXPECT_GT(std::filesystem::file_size(File()), before + 100 * 1024);
}
