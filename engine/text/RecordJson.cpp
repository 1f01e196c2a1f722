#include "engine/text/RecordJson.h"

namespace eng {

Json RecordJson::Parse(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // A number too large for a double raises out_of_range rather than parse_error.
        throw JsonReadError(e.what());
    }
}

std::string RecordJson::Dump(const Json& j, bool pretty) {
    // Text that is not UTF-8 is written with replacement characters instead of failing the write.
    return j.dump(pretty ? 4 : -1, ' ', false, Json::error_handler_t::replace);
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
