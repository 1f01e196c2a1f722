// Every UTF-8 text that the sheet conversion is given comes back as valid JSON: an array of objects.
#include "datakit/OmbrixKit/JsonHelper.h"
#include "engine/text/UnicodeText.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Texts are UTF-8 by contract; ill-formed bytes would be copied into the JSON strings as they are.
    if (!eng::UnicodeText::IsWellFormed(text))
        return -1;
    const std::string json = OmbrixKit::JsonHelper::ParseTabDelimited(text);
    const auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array())
        std::abort();
    for (const auto& row : parsed)
        if (!row.is_object())
            std::abort();
    return 0;
}
