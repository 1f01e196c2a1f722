#pragma once
// The bridge to the phone platform's objects (stand-in): a class by name, a static object field of it,
// and method calls by name with boxed arguments. The stand-in platform has the engine's player class
// with its running activity, whose system service "vibrator" takes "vibrate" with a duration or with a
// pattern and a repeat index, and "cancel". A call the platform does not have throws Error.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sdk {

class PlatformBridge {
public:
    static constexpr std::string_view PlayerClassName = "sdk.platform.GamePlayer";

    using Argument = std::variant<std::string, std::int64_t, std::vector<std::int64_t>, std::int32_t>;

    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    class ObjectHandle {
    public:
        ObjectHandle() = default;
        bool IsNull() const { return kind_ == Kind::None; }
        void Call(std::string_view method, const std::vector<Argument>& args = {}) const;
        ObjectHandle CallObject(std::string_view method, const std::vector<Argument>& args = {}) const;

    private:
        friend class PlatformBridge;
        enum class Kind { None, Activity, Vibrator };
        explicit ObjectHandle(Kind kind) : kind_(kind) {}
        Kind kind_ = Kind::None;
    };

    class ClassHandle {
    public:
        explicit ClassHandle(std::string name);
        ObjectHandle GetStatic(std::string_view field) const;

    private:
        std::string name_;
    };

    // What the vibrator was asked, one line per call: "vibrate 200", "vibrate [0,100,50,100] -1", "cancel".
    static const std::vector<std::string>& VibratorCalls();
};

} // namespace sdk
