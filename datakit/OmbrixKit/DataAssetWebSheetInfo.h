#pragma once
// Access settings of the online spreadsheet service's web interface, read by the authoring step that
// fetches tables. The key is a secret: it is authored, empty by default, and never logged.
#include "engine/content/Asset.h"
#include "engine/core/Fields.h"

#include <string>

namespace OmbrixKit {

class DataAssetWebSheetInfo final : public eng::Asset {
public:
    std::string sheetID;
    std::string sheetApiKey;

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("sheetID", &DataAssetWebSheetInfo::sheetID),
                              eng::Tunable("sheetApiKey", &DataAssetWebSheetInfo::sheetApiKey)};
    }
};

} // namespace OmbrixKit
