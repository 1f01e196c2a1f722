#pragma once
// The JSON value type of content, save data and records: key order is kept as written.
#include <nlohmann/json.hpp>

namespace eng {
using Json = nlohmann::ordered_json;
}
