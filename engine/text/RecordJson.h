#pragma once
// JSON text of plain records (types with Fields()), through the engine's typed conversion: keys
// without a field are ignored, fields without a key keep their values, and a value of the wrong kind
// is a JsonReadError naming the key.
#include "engine/core/ValueTraits.h"
#include "engine/text/JsonReadError.h"

#include <string>
#include <string_view>

namespace eng {

class RecordJson {
public:
    // An empty text holds no record: the record keeps its values.
    template <class T>
    static void Read(std::string_view text, T& record) {
        if (text.empty())
            return;
        const Json j = Parse(text);
        JsonReadContext ctx;
        ReadRecord(j, record, ctx);
        if (ctx.HasErrors())
            throw JsonReadError(JoinErrors(ctx));
    }

    // Compact (no white space at all) or laid out for reading.
    template <class T>
    static std::string Write(const T& record, bool pretty) {
        JsonWriteContext ctx;
        return Dump(WriteRecord(record, ctx), pretty);
    }

    // Throws JsonReadError for malformed text.
    static Json Parse(std::string_view text);
    static std::string Dump(const Json& j, bool pretty);

private:
    static std::string JoinErrors(const JsonReadContext& ctx);
};

} // namespace eng
