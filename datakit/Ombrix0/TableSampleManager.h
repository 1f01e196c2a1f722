#pragma once
// The sample table at run time: one TableSample per source row, looked up by SAMPLE_INDEX.
#include "datakit/Ombrix0/TableSample.h"
#include "datakit/Ombrix0/TableSampleJson.h"
#include "datakit/OmbrixKit/AbstractDataManager.h"

namespace Ombrix0 {

class TableSampleManager final
    : public OmbrixKit::AbstractDataManager<TableSampleManager, TableSampleJson, TableSample, std::int32_t> {
};

} // namespace Ombrix0
