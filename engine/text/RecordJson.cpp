#include "engine/text/RecordJson.h"

namespace eng {

Json RecordJson::Parse(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        throw JsonReadError(e.what());
    }
}

std::string RecordJson::Dump(const Json& j, bool pretty) {
    return pretty ? j.dump(4) : j.dump();
}

std::string RecordJson::JoinErrors(const JsonReadContext& ctx) {
    std::string out;
    for (const std::string& e : ctx.Errors()) {
        if (!out.empty())
            out += "; ";
        out += e;
    }
    return out;
}

} // namespace eng
