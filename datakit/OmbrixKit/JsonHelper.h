#pragma once
// Tables as text: JSON or tab-delimited sheet text read into arrays of plain records (types with
// Fields()), records and arrays written back as JSON. Arrays travel inside the Items wrapper
// {"Items":[...]}. The data assets call FromJson when they are built.
#include "engine/core/Log.h"
#include "engine/text/RecordJson.h"
#include "engine/text/StackTrace.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace OmbrixKit {

class JsonHelper {
public:
    enum class ParseType : std::int32_t { TAB_DELIMITED = 0, JSON = 1 };
    enum class FieldNamingPolicy : std::int32_t {
        NONE = 0,
        SNAKE_TO_CAMEL = 1,
        CAMEL_TO_SNAKE_LOWER = 2,
        CAMEL_TO_SNAKE_UPPER = 3
    };

    static constexpr std::string_view ARRAY_START = "[";
    static constexpr std::string_view ARRAY_END = "]";
    static constexpr std::string_view TO_ITEMS_TEMPLATE_OPEN = R"({"Items":)";
    static constexpr std::string_view TO_ITEMS_TEMPLATE_CLOSE = "}";

    // A bare array is wrapped and read; a reader error there is logged and gives no records. Any
    // other text must be an Items wrapper already, and a reader error on it (eng::JsonReadError)
    // reaches the caller.
    template <class T>
    static std::vector<T> FromJson(std::string_view json, ParseType parseType,
                                   FieldNamingPolicy fieldNamingPolicy);

    template <class T>
    static std::string ToJson(const T& obj, bool prettyPrint = false) {
        return eng::RecordJson::Write(obj, prettyPrint);
    }
    // The JSON array of the records alone.
    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false);

    // Sheet text (a header line of keys, optionally a type line above it, then data lines) to a JSON
    // array of flat objects, one per data line.
    static std::string ParseTabDelimited(std::string_view text);

    // Every key of a JSON text rewritten.
    static std::string SnakeToCamel(std::string_view value);
    static std::string CamelToSnakeLower(std::string_view value);
    static std::string CamelToSnakeUpper(std::string_view value);

private:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
        static constexpr auto Fields() { return eng::FieldList{eng::Tunable("Items", &Wrapper::Items)}; }
    };

    static std::string ApplyNamingPolicy(std::string_view text, FieldNamingPolicy policy);
    static bool IsBareArray(std::string_view text);
    static void LogReadError(const std::exception& error, std::string_view wrapped);
};

template <class T>
std::vector<T> JsonHelper::FromJson(std::string_view json, ParseType parseType,
                                    FieldNamingPolicy fieldNamingPolicy) {
    std::string text = parseType == ParseType::TAB_DELIMITED ? ParseTabDelimited(json) : std::string(json);
    text = ApplyNamingPolicy(text, fieldNamingPolicy);
    Wrapper<T> wrapper;
    if (IsBareArray(text)) {
        const std::string wrapped =
            std::string(TO_ITEMS_TEMPLATE_OPEN).append(text).append(TO_ITEMS_TEMPLATE_CLOSE);
        try {
            eng::RecordJson::Read(wrapped, wrapper);
        } catch (const eng::JsonReadError& e) {
            LogReadError(e, wrapped);
            return {};
        }
    } else {
        eng::RecordJson::Read(text, wrapper);
    }
    return std::move(wrapper.Items);
}

template <class T>
std::string JsonHelper::ToJson(const std::vector<T>& array, bool prettyPrint) {
    Wrapper<T> wrapper{array};
    eng::JsonWriteContext ctx;
    return eng::RecordJson::Dump(eng::WriteRecord(wrapper, ctx)["Items"], prettyPrint);
}

} // namespace OmbrixKit
