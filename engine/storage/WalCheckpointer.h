#pragma once
// Copies the write-ahead log of a store file back into the file on a thread of its own, so that no
// write on the main thread ever waits for a checkpoint (SQLite's automatic checkpoint runs inside the
// commit that crosses its threshold and stalls it for tens of milliseconds). Used by StoreDatabase.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace eng {

class WalCheckpointer {
public:
    WalCheckpointer(std::filesystem::path file, int thresholdFrames);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Told after every commit how many frames the log holds; wakes the thread past the threshold.
    void LogSize(int frames);
    // Returns once no checkpoint is due or running.
    void AwaitIdle();

private:
    void Run();

    std::filesystem::path file_;
    int thresholdFrames_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool due_ = false;
    bool running_ = false;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace eng
