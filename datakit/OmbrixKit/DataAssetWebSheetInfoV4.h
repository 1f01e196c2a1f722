#pragma once
// Access settings of the online spreadsheet service's newer interface, read by the authoring step that
// fetches tables. The credentials are a secret: authored, empty by default, and never logged.
#include "engine/content/Asset.h"
#include "engine/core/Fields.h"

#include <string>

namespace OmbrixKit {

class DataAssetWebSheetInfoV4 final : public eng::Asset {
public:
    // The service credentials as JSON text (the engine has no separate text-asset type).
    std::string credentialsJson;
    std::string applicationName = "DataKitSheet";
    std::string sheetID;

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("credentialsJson", &DataAssetWebSheetInfoV4::credentialsJson),
                              eng::Tunable("applicationName", &DataAssetWebSheetInfoV4::applicationName),
                              eng::Tunable("sheetID", &DataAssetWebSheetInfoV4::sheetID)};
    }
};

} // namespace OmbrixKit
