// Kills a writing child process at random moments, many times over one store file, and checks after each
// kill that the file is whole, that every value is one that was written in full, and that every write
// the child saw return is there. CLOUDCLIMB_CRASH_ROUNDS sets the number of kills, CLOUDCLIMB_CRASH_SEED
// repeats a run.
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveStore.h"
#include "tests/engine/storage/CrashSlot.h"
#include "tests/engine/storage/IntegrityCheck.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Each round starts the writer on the same store file, kills it after 0 to 40 ms, then reads its
// acknowledgements and the store it left. The writer stores slot n, then the preference counter n,
// then the store counter n, and last reports n through a pipe; the checks rest on that order. The
// next writer goes on from the stored counter, so the file carries its history through the rounds.
extern char** environ;

namespace {

using eng::test::CrashSlot;
using eng::test::IntegrityCheck;

// An unset or empty variable gives the fallback; text that does not begin with a number gives 0.
unsigned long EnvNumber(const char* name, unsigned long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

// Starts the writer with the write end of a pipe as its descriptor 3; returns its pid.
pid_t SpawnWriter(const std::filesystem::path& file, int& acks) {
    int fds[2];
    // Both ends close on exec, so the child keeps just the copy made as descriptor 3. The parent
    // closes its own write end after the spawn; otherwise LastAck would never see the end of the
    // pipe.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    const std::string path = CLOUDCLIMB_CRASH_WRITER;
    const std::string fileArg = file.string();
    char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(fileArg.c_str()), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    acks = fds[0];
    return pid;
}

// The last number the writer reported before it died.
int LastAck(int acks) {
    // Numbers still buffered in the pipe outlive the writer, so reading after the kill loses none.
    // 0 means that nothing was reported.
    int last = 0;
    int n = 0;
    ssize_t got = 0;
    while ((got = ::read(acks, &n, sizeof n)) == sizeof n || (got < 0 && errno == EINTR))
        if (got == sizeof n)
            last = n;
    ::close(acks);
    return last;
}

} // namespace

TEST(StoreCrash, AKilledWriterLeavesAWholeStoreWithEveryReturnedWrite) {
    const unsigned long rounds = EnvNumber("CLOUDCLIMB_CRASH_ROUNDS", 50);
    const unsigned long seed = EnvNumber("CLOUDCLIMB_CRASH_SEED", std::random_device{}());
    std::cout << "crash rounds " << rounds << ", seed " << seed << " (CLOUDCLIMB_CRASH_SEED)\n";
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 40000);

    eng::Log::SetEcho(false);
    eng::test::TempFolder folder;
    const std::filesystem::path file = folder / "save.db";
    int counterBefore = 0;
    for (unsigned long round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int acks = -1;
        const pid_t pid = SpawnWriter(file, acks);
        ASSERT_GT(pid, 0) << "cannot start " << CLOUDCLIMB_CRASH_WRITER;
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const int acked = LastAck(acks);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself with status " << WEXITSTATUS(status);

        // This comes before SaveStore::Open, which moves a damaged file aside and would hide the
        // damage.
        ASSERT_EQ(IntegrityCheck(file), "ok");
        eng::Log::ClearEntries();
        eng::SaveStore store = eng::SaveStore::Open(file);
        ASSERT_EQ(eng::Log::Entries().size(), 0u) << eng::Log::Entries().front().text;
        const int counter = store.Read("Counter", 0);
        // The counter may be ahead of the report: a kill between the store write and the pipe
        // write leaves 42 stored and 41 reported.
        EXPECT_GE(counter, acked) << "a write that returned is there";
        EXPECT_GE(counter, counterBefore) << "nothing saved earlier went missing";
        const int prefCounter = eng::Preferences(store.Database()).GetInt("Counter");
        // The preference is written first, so a kill between the two leaves it exactly one ahead.
        EXPECT_TRUE(prefCounter == counter || prefCounter == counter + 1) << prefCounter << " vs " << counter;
        for (int k = 0; k < CrashSlot::SlotCount; ++k) {
            const CrashSlot slot = store.Read(CrashSlot::Key(k), CrashSlot{});
            if (slot.N == 0)
                continue;
            EXPECT_EQ(slot.N % CrashSlot::SlotCount, k);
            // A slot is written before its counter, so one slot may hold counter + 1.
            EXPECT_LE(slot.N, counter + 1);
            EXPECT_EQ(slot.Payload, CrashSlot::For(slot.N).Payload) << "slot " << k << " holds a cut value";
        }
        if (counter > 0) {
            // The slot of the last counter is replaced only by number counter + 8, so it must
            // still hold that number.
            EXPECT_EQ(store.Read(CrashSlot::Key(counter), CrashSlot{}).N, counter);
        }
        ASSERT_EQ(eng::Log::Entries().size(), 0u) << eng::Log::Entries().front().text;
        counterBefore = counter;
        if (HasFailure())
            break;
    }
    std::cout << "writes that survived: " << counterBefore << "\n";
    for (const auto& f : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(f.path().string().find(".corrupt-"), std::string::npos) << "nothing was moved aside";
}
