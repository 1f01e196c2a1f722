#include "engine/storage/WalCheckpointer.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

namespace eng {

WalCheckpointer::WalCheckpointer(std::filesystem::path file, int thresholdFrames)
    : file_(std::move(file)), thresholdFrames_(thresholdFrames), thread_([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WalCheckpointer::LogSize(int frames) {
    if (frames < thresholdFrames_)
        return;
    {
        std::lock_guard lock(mutex_);
        due_ = true;
    }
    wake_.notify_one();
}

void WalCheckpointer::AwaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return (!due_ && !running_) || stop_; });
}

void WalCheckpointer::Run() {
    sqlite3* db = nullptr;
    bool reported = false;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return due_ || stop_; });
        if (stop_)
            break;
        due_ = false;
        running_ = true;
        lock.unlock();
        // A connection learns that the file keeps a log only once it has read from it.
        if (!db && (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
                    sqlite3_exec(db, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr) !=
                        SQLITE_OK)) {
            sqlite3_close(db);
            db = nullptr;
        }
        // Passive: it never takes the write lock, so the main thread's commits go on meanwhile. A
        // checkpoint that cannot finish now (a reader holds old frames) is simply tried at the next one.
        const int rc =
            db ? sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr)
               : SQLITE_CANTOPEN;
        if (rc != SQLITE_OK && rc != SQLITE_BUSY && !reported) {
            reported = true;
            Log::Error("Save store {}: the log could not be copied into the file ({}); it keeps growing",
                       file_.string(), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        }
        lock.lock();
        running_ = false;
        idle_.notify_all();
    }
    lock.unlock();
    sqlite3_close(db);
}

} // namespace eng
