#pragma once
// Asks the version endpoint once at start for the newest and the oldest playable version, compares
// them with this build's number, and can show an update popup: a recommendation the player may skip,
// or a demand that cannot be skipped. The update button opens the game's store page and quits.
//
// The endpoint and the store-page format are build settings (CLOUDCLIMB_VERSION_URL,
// CLOUDCLIMB_STORE_PAGE_FORMAT); an empty endpoint skips the check. An answer with an error status is a
// failed check, never read as versions.
#include "engine/core/Methods.h"
#include "engine/net/HttpRequest.h"
#include "engine/ui/Text.h"
#include "foundations/SceneSingletonDontDestory.h"
#include "services/eVersionState.h"

#include <memory>
#include <string>
#include <string_view>

class OmbrixVersionHandler final : public SceneSingletonDontDestory<OmbrixVersionHandler> {
public:
    // The publisher's package prefix, removed from the identifier sent as "id".
    static constexpr std::string_view PublisherPrefix = "com.vaeltrix.";

    eng::Ref<eng::Text> TxtUpdate;
    eng::Ref<eng::GameObject> GoPopup;
    eng::Ref<eng::GameObject> GoSkipBtn;
    bool IsRunOnAwake = false;
    int BuildVersion = 0;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::Tunable("TxtUpdate", &OmbrixVersionHandler::TxtUpdate),
            eng::Tunable("GoPopup", &OmbrixVersionHandler::GoPopup),
            eng::Tunable("GoSkipBtn", &OmbrixVersionHandler::GoSkipBtn),
            eng::Tunable("IsRunOnAwake", &OmbrixVersionHandler::IsRunOnAwake),
            eng::Tunable("BuildVersion", &OmbrixVersionHandler::BuildVersion),
            eng::State("VerLastest", &OmbrixVersionHandler::VerLastest),
            eng::State("VerRequire", &OmbrixVersionHandler::VerRequire),
            eng::State("IsCheckComplete", &OmbrixVersionHandler::IsCheckComplete),
        };
    }
    static constexpr auto Methods() {
        return eng::MethodList{
            eng::Method("OnClickSkip", &OmbrixVersionHandler::OnClickSkip),
            eng::Method("OnClickUpdate", &OmbrixVersionHandler::OnClickUpdate),
            eng::Method("OpenUpdatePopup", &OmbrixVersionHandler::OpenUpdatePopup),
        };
    }

    // The endpoint: the build's, unless set for this process (tests, a deployment's launcher).
    static std::string URL();
    static void URL(std::string url);
    // The store page of this game; empty when the application identifier is not a valid package name
    // or the build has no store-page format.
    static std::string StoreURL();
    static bool IsValidPackageName(std::string_view identifier);

    eVersionState GetVersionState() const;
    // "currVer" or "minVer" of the answer as a 32-bit integer; -1 for anything unreadable.
    static int GetParsingVersion(const std::string& jsonStr, bool isCurrVer);
    eng::Routine Open();
    void OpenUpdatePopup();
    void OnClickSkip();
    void OnClickUpdate();

protected:
    void OnCreated() override;
    void Start() override;

private:
    eng::Routine RequestCor();

    int VerLastest = -1;
    int VerRequire = -1;
    bool IsCheckComplete = false;
};
