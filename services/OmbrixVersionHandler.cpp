/*
 * Fetches two version numbers, compares them with BuildVersion and drives the update popup from
 * the result. Start launches RequestCor, which posts the game id and platform, stores what it
 * parses and then sets IsCheckComplete whether or not the request worked. Open waits for that
 * flag, asks GetVersionState for a verdict and shows or hides the popup. It runs by itself when
 * IsRunOnAwake is set, or through OpenUpdatePopup.
 */
#include "services/OmbrixVersionHandler.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessStatics.h"
#include "sdk/Application.h"

#include <limits>
#include <optional>

namespace {

constexpr std::string_view PlatformStr = "android";
constexpr std::string_view BuildURL = CLOUDCLIMB_VERSION_URL;
constexpr std::string_view StorePageFormat = CLOUDCLIMB_STORE_PAGE_FORMAT;

// The comma expression registers the reset once, on first use, and then starts the override empty.
// The reset calls this function again, so it must not run until that initialisation has finished.
std::optional<std::string>& URLOverride() {
    static std::optional<std::string> url =
        (eng::ProcessStatics::Register([] { URLOverride().reset(); }), std::optional<std::string>{});
    return url;
}

// Erases every occurrence, not just a leading one: "com.vaeltrix.game" becomes "game". The search
// resumes at the same index because the rest of the text has moved there. The prefix must not be
// empty, or find would match forever.
std::string WithoutPrefix(std::string id, std::string_view prefix) {
    for (std::size_t at = id.find(prefix); at != std::string::npos; at = id.find(prefix, at))
        id.erase(at, prefix.size());
    return id;
}

} // namespace

std::string OmbrixVersionHandler::URL() {
    // An override set to an empty string still counts as set, which makes RequestCor skip the
    // check.
    return URLOverride() ? *URLOverride() : std::string(BuildURL);
}

void OmbrixVersionHandler::URL(std::string url) {
    URLOverride() = std::move(url);
}

bool OmbrixVersionHandler::IsValidPackageName(std::string_view identifier) {
    // Segments of a letter and then letters, digits or '_', at least two of them, joined by '.'.
    if (identifier.empty() || identifier.size() > 255)
        return false;
    int segments = 0;
    std::size_t start = 0;
    // The <= lets a trailing dot fail: for "com." the second pass starts at 4, the size, and finds
    // an empty segment. For "com.a" the passes start at 0 and 4, then 6 ends the loop with two
    // segments.
    while (start <= identifier.size()) {
        const std::size_t dot = std::min(identifier.find('.', start), identifier.size());
        const std::string_view seg = identifier.substr(start, dot - start);
        if (seg.empty())
            return false;
        const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
        if (!letter(seg[0]))
            return false;
        for (const char c : seg)
            if (!letter(c) && !(c >= '0' && c <= '9') && c != '_')
                return false;
        ++segments;
        start = dot + 1;
    }
    return segments >= 2;
}

std::string OmbrixVersionHandler::StoreURL() {
    const std::string& id = sdk::Application::Identifier();
    const std::string_view format = StorePageFormat;
    const std::size_t at = format.find("{0}");
    // The identifier is checked before it enters the address, so only letters, digits, '_' and '.'
    // can be inserted.
    if (!IsValidPackageName(id) || at == std::string_view::npos)
        return {};
    std::string url(format);
    url.replace(at, 3, id);
    return url;
}

void OmbrixVersionHandler::OnCreated() {
    SceneSingletonDontDestory::OnCreated();
    IsCheckComplete = false;
    if (eng::GameObject* popup = GoPopup.Get())
        popup->SetActive(false);
}

void OmbrixVersionHandler::Start() {
    StartRoutine(ENG_ROUTINE(RequestCor));
}

eng::Routine OmbrixVersionHandler::RequestCor() {
    const std::string url = URL();
    if (url.empty()) {
        eng::Log::Info("Version check skipped: no endpoint is set for this build");
    } else {
        const eng::HttpRequest::FormFields form{
            {"id", WithoutPrefix(sdk::Application::Identifier(), PublisherPrefix)},
            {"platform", std::string(PlatformStr)},
        };
        const std::shared_ptr<eng::HttpRequest> request = eng::HttpRequest::PostForm(url, form);
        // The predicate shares ownership of the request, keeping it alive while the routine is
        // suspended.
        const eng::WaitUntil done([request] { return request->Poll(); });
        co_await done;
        if (request->Succeeded()) {
            VerLastest = GetParsingVersion(request->Body(), true);
            VerRequire = GetParsingVersion(request->Body(), false);
        } else if (!request->Error().empty()) {
            eng::Log::Error("Version check failed: {}", request->Error());
        } else {
            eng::Log::Error("Version check failed: the endpoint answered with status {}", request->Status());
        }
    }
    // Set on every path, including a skipped or failed check, because Open would otherwise wait
    // forever. After a failure the versions keep their earlier values, initially -1.
    IsCheckComplete = true;
    if (IsRunOnAwake)
        StartRoutine(ENG_ROUTINE(Open));
}

int OmbrixVersionHandler::GetParsingVersion(const std::string& jsonStr, bool isCurrVer) {
    // With exceptions turned off, malformed text gives a value that is not an object and ends in
    // -1.
    const eng::Json json = eng::Json::parse(jsonStr, nullptr, false);
    if (!json.is_object())
        return -1;
    const auto it = json.find(isCurrVer ? "currVer" : "minVer");
    if (it == json.end())
        return -1;
    // Unsigned values are tested first, so one too large for a signed 64-bit read cannot wrap:
    // 2147483648 gives -1. Fractions and quoted numbers also give -1.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(v) : -1;
    }
    if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()
                   ? static_cast<int>(v)
                   : -1;
    }
    return -1;
}

eVersionState OmbrixVersionHandler::GetVersionState() const {
    if (!IsCheckComplete)
        return eVersionState::CheckYet;
    // BuildVersion starts at 0, so a build that never sets it reports CheckFail.
    if (BuildVersion <= 0 || VerLastest <= 0 || VerRequire <= 0)
        return eVersionState::CheckFail;
    // With newest 12 and minimum 10, build 12 is Lastest, 11 is Recommended and 9 is Mandatory.
    // This test comes first, so a build at or above the newest is never Mandatory, even if the
    // minimum is higher still.
    if (BuildVersion >= VerLastest)
        return eVersionState::Lastest;
    if (BuildVersion < VerRequire)
        return eVersionState::Mandatory;
    return eVersionState::Recommended;
}

eng::Routine OmbrixVersionHandler::Open() {
    while (!IsCheckComplete)
        co_await eng::nextFrame;
    const eVersionState state = GetVersionState();
    // CheckFail lands here too, so a failed check does not hold the player up.
    if (state != eVersionState::Recommended && state != eVersionState::Mandatory) {
        if (eng::GameObject* popup = GoPopup.Get())
            popup->SetActive(false);
        co_return;
    }
    const bool recommended = state == eVersionState::Recommended;
    if (eng::Text* text = TxtUpdate.Get())
        text->Value(recommended
                        ? "There is a new version is available.\nWould you like to proceed with the update?"
                        : "There is a new version is available.\nUpdating now.");
    // Hiding the skip button is what makes a mandatory update impossible to dismiss from the
    // popup.
    if (eng::GameObject* skip = GoSkipBtn.Get())
        skip->SetActive(recommended);
    if (eng::GameObject* popup = GoPopup.Get())
        popup->SetActive(true);
}

void OmbrixVersionHandler::OpenUpdatePopup() {
    StartRoutine(ENG_ROUTINE(Open));
}

void OmbrixVersionHandler::OnClickSkip() {
    // Switches off the object this component sits on, not just GoPopup.
    GetGameObject().SetActive(false);
}

void OmbrixVersionHandler::OnClickUpdate() {
    const std::string url = StoreURL();
    if (!url.empty())
        sdk::Application::OpenURL(url);
    else if (!IsValidPackageName(sdk::Application::Identifier()))
        eng::Log::Error("No store page: the application identifier '{}' is not a valid package name",
                        sdk::Application::Identifier());
    else
        eng::Log::Error("No store page: the build has no store-page address with {{0}}");
    // Reached even when no store page could be opened.
    sdk::Application::Quit();
}
