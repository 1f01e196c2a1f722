/*
 * Copies a source row's values into a record that hands out its own id. Initialization has to run
 * before the record is registered by id, since a new record's index is 0.
 */
#pragma once
// The sample table's record, built from one sheet row and found by SAMPLE_INDEX.
#include "datakit/Ombrix0/TableSampleJson.h"
#include "datakit/OmbrixKit/IAbstractData.h"

namespace Ombrix0 {

class TableSample final : public OmbrixKit::IAbstractData<TableSampleJson, std::int32_t> {
public:
    std::int32_t SAMPLE_INDEX = 0;
    std::string NICKNAME;
    std::int32_t PRICE = 0;

    // These are Tunable entries, not Property ones, so AbstractDataManager's search by property
    // name finds no match on them.
    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("SAMPLE_INDEX", &TableSample::SAMPLE_INDEX),
                              eng::Tunable("NICKNAME", &TableSample::NICKNAME),
                              eng::Tunable("PRICE", &TableSample::PRICE)};
    }

    void Initialization(const TableSampleJson& source) override {
        SAMPLE_INDEX = source.SAMPLE_INDEX;
        NICKNAME = source.NICKNAME;
        PRICE = source.PRICE;
    }
    std::int32_t GetDataID() const override { return SAMPLE_INDEX; }
};

} // namespace Ombrix0
