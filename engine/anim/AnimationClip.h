#pragma once
// A keyframed clip of an object's children, authored as a data asset:
//   {"asset": "AnimationClip", "Loop": true, "Length": 1.0,
//    "Curves": [{"Path": "Body/LegL", "Property": "LocalEulerAngles", "Keys": [[0, 20, 0, 0], [0.5, -20, 0,
//    0]]}], "Events": [{"Time": 0.25, "Function": "PlaySound_FootStep"}]}
// A path is a chain of child names below the animator's object ("" is the object itself). Properties:
// LocalPosition, LocalEulerAngles and LocalScale (keys [time, x, y, z], linear between keys) and Active
// (keys [time, 0 or 1], a step). Without a Length the last key's time is the length.
#include "engine/content/Asset.h"
#include "engine/content/ContentLoaded.h"
#include "engine/core/Fields.h"
#include "engine/core/Vector3.h"

#include <string>
#include <vector>

namespace eng {

enum class ClipProperty { LocalPosition, LocalEulerAngles, LocalScale, Active };

struct AnimationCurveData {
    std::string Path;
    std::string Property;
    std::vector<std::vector<float>> Keys;

    static constexpr auto Fields() {
        return FieldList{Tunable("Path", &AnimationCurveData::Path),
                         Tunable("Property", &AnimationCurveData::Property),
                         Tunable("Keys", &AnimationCurveData::Keys)};
    }
};

// Calls a method by name on the behaviours of the animator's object when the clip passes Time. The
// parameter that matches the method's argument kind is passed.
struct AnimationEvent {
    float Time = 0.0f;
    std::string Function;
    int IntParameter = 0;
    float FloatParameter = 0.0f;
    std::string StringParameter;
    bool BoolParameter = false;

    static constexpr auto Fields() {
        return FieldList{Tunable("Time", &AnimationEvent::Time),
                         Tunable("Function", &AnimationEvent::Function),
                         Tunable("IntParameter", &AnimationEvent::IntParameter),
                         Tunable("FloatParameter", &AnimationEvent::FloatParameter),
                         Tunable("StringParameter", &AnimationEvent::StringParameter),
                         Tunable("BoolParameter", &AnimationEvent::BoolParameter)};
    }
};

class AnimationClip final : public Asset, public ContentLoaded {
public:
    bool Loop = true;
    float Length = 0.0f;
    std::vector<AnimationCurveData> Curves;
    std::vector<AnimationEvent> Events;

    static constexpr auto Fields() {
        return FieldList{Tunable("Loop", &AnimationClip::Loop), Tunable("Length", &AnimationClip::Length),
                         Tunable("Curves", &AnimationClip::Curves),
                         Tunable("Events", &AnimationClip::Events)};
    }

    struct Key {
        float time = 0.0f;
        Vector3 value;
    };
    struct Track {
        std::string path;
        ClipProperty property = ClipProperty::LocalPosition;
        std::vector<Key> keys; // sorted by time, at least one
        Vector3 Evaluate(float time) const;
    };

    // Checks the curves and builds the tracks; code that makes a clip by hand calls it too.
    void FinishLoad(const TypeRegistry& types, std::vector<std::string>& problems) override;
    const std::vector<Track>& Tracks() const { return tracks_; }
    // Seconds of one pass; never below a small positive length.
    float Duration() const { return duration_; }

    // Events in time order.
    const std::vector<AnimationEvent>& SortedEvents() const { return sortedEvents_; }

    static constexpr float MinDuration = 1e-3f;

private:
    std::vector<Track> tracks_;
    std::vector<AnimationEvent> sortedEvents_;
    float duration_ = 1.0f;
};

} // namespace eng
