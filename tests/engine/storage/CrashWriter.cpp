// The crash test's child: writes without end until it is killed, and after each write that returned
// tells the parent its number on file descriptor 3.
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SaveStore.h"
#include "tests/engine/storage/CrashSlot.h"

#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    eng::Log::SetEcho(false);
    // A low threshold keeps the background checkpoint busy, so that kills also land inside it.
    eng::SaveStore store = eng::SaveStore::Open(argv[1], {.checkpointFrames = 8});
    eng::Preferences prefs(store.Database());
    for (int n = store.Read("Counter", 0) + 1;; ++n) {
        if (!store.Write(eng::test::CrashSlot::Key(n), eng::test::CrashSlot::For(n)))
            return 3;
        prefs.SetInt("Counter", n);
        if (!store.Write("Counter", n) || ::write(3, &n, sizeof n) != sizeof n)
            return 3;
    }
}
