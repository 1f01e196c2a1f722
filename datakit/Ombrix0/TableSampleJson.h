#pragma once
// One row of the sample table as it comes from the sheet.
#include "engine/core/Fields.h"

#include <cstdint>
#include <string>

namespace Ombrix0 {

struct TableSampleJson {
    std::int32_t SAMPLE_INDEX = 0;
    std::string NICKNAME;
    std::int32_t PRICE = 0;

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("SAMPLE_INDEX", &TableSampleJson::SAMPLE_INDEX),
                              eng::Tunable("NICKNAME", &TableSampleJson::NICKNAME),
                              eng::Tunable("PRICE", &TableSampleJson::PRICE)};
    }
};

} // namespace Ombrix0
