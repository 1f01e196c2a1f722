#pragma once
// The sample table's rows as a data asset (content "Ombrix0.TableSampleAsset").
#include "datakit/Ombrix0/TableSampleJson.h"
#include "datakit/OmbrixKit/DataAsset.h"

namespace Ombrix0 {

class TableSampleAsset final : public OmbrixKit::DataAsset<TableSampleJson> {};

} // namespace Ombrix0
