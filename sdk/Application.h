#pragma once
// The application as the platform sees it: its identifier (the installed package's name), its product
// name, the device kind, opening a web address, and quitting. Opening an address is only recorded and
// written to the service log: the stand-in starts no browser.
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

class Application {
public:
    static constexpr std::string_view DefaultIdentifier = "com.vaeltrix.cloudclimb";
    static constexpr std::string_view DefaultProductName = "cloudclimb";

    static const std::string& Identifier();
    static void Identifier(std::string identifier);
    static const std::string& ProductName();
    static bool IsIPhone();
    static void IsIPhone(bool iphone);

    static void OpenURL(std::string_view url);
    static const std::vector<std::string>& OpenedURLs();
    // Ends the app at the end of the current frame.
    static void Quit();
};

} // namespace sdk
