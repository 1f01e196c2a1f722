/*
 * Appends service activity to a text file, with the path and a failure flag kept for the whole
 * process. Write opens and closes the file each time, so no handle stays open between lines.
 */
#include "sdk/ServiceLog.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessStatics.h"
#include "engine/text/DateTimeText.h"
#include "engine/time/WallClock.h"

#include <fstream>
#include <string>

namespace sdk {
namespace {

struct State {
    std::filesystem::path file;
    bool reportedFailure = false;
};

State& S() {
    static State s = (eng::ProcessStatics::Register([] { S() = State{}; }), State{});
    return s;
}

} // namespace

void ServiceLog::SetFile(std::filesystem::path file) {
    S().file = std::move(file);
    // A newly named file gets its own error line, even if the one before had already failed.
    S().reportedFailure = false;
}

const std::filesystem::path& ServiceLog::File() {
    return S().file;
}

void ServiceLog::Write(std::string_view service, std::string_view text) {
    State& s = S();
    if (s.file.empty())
        return;
    std::ofstream out(s.file, std::ios::app);
    out << eng::DateTimeText::FormatUtc(eng::WallClock::Now()) << "  " << service << "  " << text << '\n';
    out.flush();
    // A failed open also leaves the stream in a failed state, so this one check covers opening,
    // writing and flushing.
    if (!out && !s.reportedFailure) {
        s.reportedFailure = true;
        eng::Log::Error("The service log {} cannot be written", s.file.string());
    }
}

} // namespace sdk
