/*
 * Answers platform calls by matching names and argument types at run time. A caller builds a
 * ClassHandle, takes its currentActivity, asks that for the vibrator service and calls methods on
 * the handle it gets back. Handles carry just a Kind, so the recorded vibrator calls belong to the
 * whole process and not to one handle.
 */
#include "sdk/PlatformBridge.h"

#include "engine/core/ProcessStatics.h"
#include "sdk/ServiceLog.h"

namespace sdk {
namespace {

std::vector<std::string>& Calls() {
    // The reset empties the list in place, so a reference taken from VibratorCalls stays valid and
    // then sees an empty list.
    static std::vector<std::string> calls =
        (eng::ProcessStatics::Register([] { Calls().clear(); }), std::vector<std::string>{});
    return calls;
}

std::string Signature(std::string_view method, const std::vector<PlatformBridge::Argument>& args) {
    std::string out(method);
    out += '(';
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i)
            out += ", ";
        // Follows the order of the alternatives in Argument, because index() picks the name. A
        // pattern with a repeat index reads "vibrate(long[], int)".
        static constexpr const char* names[] = {"String", "long", "long[]", "int"};
        out += names[args[i].index()];
    }
    return out + ')';
}

void Vibrate(std::string line) {
    ServiceLog::Write("vibrator", line);
    Calls().push_back(std::move(line));
}

} // namespace

void PlatformBridge::ObjectHandle::Call(std::string_view method, const std::vector<Argument>& args) const {
    if (kind_ == Kind::Vibrator) {
        // The boxed type must match exactly: a duration boxed as std::int32_t finds no overload
        // and ends in "no method vibrate(int)".
        if (method == "vibrate" && args.size() == 1 && std::holds_alternative<std::int64_t>(args[0])) {
            Vibrate("vibrate " + std::to_string(std::get<std::int64_t>(args[0])));
            return;
        }
        if (method == "vibrate" && args.size() == 2 &&
            std::holds_alternative<std::vector<std::int64_t>>(args[0]) &&
            std::holds_alternative<std::int32_t>(args[1])) {
            std::string line = "vibrate [";
            const auto& pattern = std::get<std::vector<std::int64_t>>(args[0]);
            for (std::size_t i = 0; i < pattern.size(); ++i)
                line += (i ? "," : "") + std::to_string(pattern[i]);
            Vibrate(line + "] " + std::to_string(std::get<std::int32_t>(args[1])));
            return;
        }
        if (method == "cancel" && args.empty()) {
            Vibrate("cancel");
            return;
        }
    }
    // Tells a call on a null handle apart from a method that the object does not have.
    if (kind_ == Kind::None)
        throw Error("call of " + Signature(method, args) + " on a null object");
    throw Error("no method " + Signature(method, args));
}

PlatformBridge::ObjectHandle
PlatformBridge::ObjectHandle::CallObject(std::string_view method, const std::vector<Argument>& args) const {
    // A service name other than "vibrator" gives a null handle, not an Error; the Error comes once
    // something is called on that handle.
    if (kind_ == Kind::Activity && method == "getSystemService" && args.size() == 1 &&
        std::holds_alternative<std::string>(args[0]))
        return std::get<std::string>(args[0]) == "vibrator" ? ObjectHandle(Kind::Vibrator) : ObjectHandle();
    if (kind_ == Kind::None)
        throw Error("call of " + Signature(method, args) + " on a null object");
    throw Error("no method " + Signature(method, args));
}

PlatformBridge::ClassHandle::ClassHandle(std::string name) : name_(std::move(name)) {
    if (name_ != PlayerClassName)
        throw Error("no class " + name_);
}

PlatformBridge::ObjectHandle PlatformBridge::ClassHandle::GetStatic(std::string_view field) const {
    if (field == "currentActivity")
        return ObjectHandle(ObjectHandle::Kind::Activity);
    throw Error("no static field " + std::string(field) + " in " + name_);
}

const std::vector<std::string>& PlatformBridge::VibratorCalls() {
    return Calls();
}

} // namespace sdk
