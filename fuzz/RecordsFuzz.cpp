// Any text read into table records, as JSON or as sheet text under any naming policy, gives records, a
// logged error or a JsonReadError; never a crash.
#include "datakit/Ombrix0/TableSampleJson.h"
#include "datakit/OmbrixKit/JsonHelper.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

struct Mixed {
    int Count = 0;
    float Rate = 0;
    bool On = false;
    std::string Name;
    std::vector<int> List;
    std::map<std::string, std::string> Table;
    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("Count", &Mixed::Count), eng::Tunable("Rate", &Mixed::Rate),
                              eng::Tunable("On", &Mixed::On),       eng::Tunable("Name", &Mixed::Name),
                              eng::Tunable("List", &Mixed::List),   eng::Tunable("Table", &Mixed::Table)};
    }
};

template <class T>
void Read(std::string_view text, OmbrixKit::JsonHelper::ParseType parse,
          OmbrixKit::JsonHelper::FieldNamingPolicy naming) {
    try {
        const auto records = OmbrixKit::JsonHelper::FromJson<T>(text, parse, naming);
        (void)OmbrixKit::JsonHelper::ToJson(records);
    } catch (const eng::JsonReadError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::Log::SetEcho(false), true);
    (void)quiet;
    if (size < 1)
        return -1;
    // The first byte picks the text kind and the naming policy.
    const auto parse = static_cast<OmbrixKit::JsonHelper::ParseType>(data[0] & 1);
    const auto naming = static_cast<OmbrixKit::JsonHelper::FieldNamingPolicy>((data[0] >> 1) & 3);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    Read<Ombrix0::TableSampleJson>(text, parse, naming);
    Read<Mixed>(text, parse, naming);
    return 0;
}
