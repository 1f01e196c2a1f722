#pragma once
// What the stand-in services would have sent (notifications, analytics events, vibrations), as lines
// of a text file in the save folder, so a player can read it. Off until the app names the file; tests
// name one of their own. Never receives keys or secrets.
#include <filesystem>
#include <string_view>

namespace sdk {

class ServiceLog {
public:
    static constexpr std::string_view FileName = "services.log";

    static void SetFile(std::filesystem::path file);
    static const std::filesystem::path& File();
    // "<UTC time>  <service>  <text>" appended as one line; nothing while no file is set. A file that
    // cannot be written costs one error line for the session.
    static void Write(std::string_view service, std::string_view text);
};

} // namespace sdk
