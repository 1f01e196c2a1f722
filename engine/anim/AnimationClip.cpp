/*
 * Turns a clip's authored curves into typed, time-sorted tracks and samples them at a given time.
 * FinishLoad has to run first: it fills the tracks, the duration and the sorted events from the
 * public fields. A bad curve is reported and left out while the others still load; a bad event is
 * reported but stays in the list.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/NameTable.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace eng {
namespace {

constexpr std::pair<std::string_view, ClipProperty> PropertyNames[] = {
    {"LocalPosition", ClipProperty::LocalPosition},
    {"LocalEulerAngles", ClipProperty::LocalEulerAngles},
    {"LocalScale", ClipProperty::LocalScale},
    {"Active", ClipProperty::Active}};

} // namespace

Vector3 AnimationClip::Track::Evaluate(float time) const {
    // Needs at least one key, which FinishLoad ensures. Outside the keyed range the nearest end
    // value holds.
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // The first key later than time; the two returns above guarantee that it exists and has a key
    // before it.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    if (property == ClipProperty::Active)
        return a.value;
    const float span = b.time - a.time;
    const float u = span > 0.0f ? (time - a.time) / span : 1.0f;
    // With x going from 20 at 0 s to -20 at 0.5 s, time 0.125 gives u = 0.25 and x = 10. Angles
    // blend the same way, so 350 to 10 passes through 180.
    return a.value + (b.value - a.value) * u;
}

void AnimationClip::FinishLoad(const TypeRegistry&, std::vector<std::string>& problems) {
    tracks_.clear();
    float lastKey = 0.0f;
    for (std::size_t i = 0; i < Curves.size(); ++i) {
        const AnimationCurveData& c = Curves[i];
        Track track;
        track.path = c.Path;
        if (!FromName(PropertyNames, c.Property, track.property)) {
            problems.push_back(fmt::format("curve {} ({}): unknown property \"{}\" (LocalPosition, "
                                           "LocalEulerAngles, LocalScale or Active)",
                                           i, c.Path, c.Property));
            continue;
        }
        const std::size_t width = track.property == ClipProperty::Active ? 2 : 4;
        bool good = !c.Keys.empty();
        for (const auto& k : c.Keys) {
            const bool finite = std::all_of(k.begin(), k.end(), [](float f) { return std::isfinite(f); });
            // The width is checked before k[1] to k[3] are read, and one bad key rejects the whole
            // curve.
            if (k.size() != width || !finite) {
                good = false;
                break;
            }
            Key key;
            key.time = k[0];
            key.value = width == 2 ? Vector3(k[1], 0.0f, 0.0f) : Vector3(k[1], k[2], k[3]);
            track.keys.push_back(key);
        }
        if (!good) {
            problems.push_back(fmt::format("curve {} ({} {}): keys are a non-empty list of [time, {}]", i,
                                           c.Path, c.Property, width == 2 ? "0 or 1" : "x, y, z"));
            continue;
        }
        // Keys with equal times keep their authored order, so two keys at one time make a jump to
        // the later-listed value.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Key& a, const Key& b) { return a.time < b.time; });
        lastKey = std::max(lastKey, track.keys.back().time);
        tracks_.push_back(std::move(track));
    }
    if (!std::isfinite(Length) || Length < 0.0f)
        problems.push_back(fmt::format("Length {} is not a length in seconds", Length));
    // A positive Length wins even when keys run past it. With Length 0 and a last key at 0.5 the
    // duration is 0.5; with no keys it is MinDuration.
    duration_ = std::max(Length > 0.0f ? Length : lastKey, MinDuration);
    sortedEvents_ = Events;
    for (const AnimationEvent& e : Events)
        if (e.Function.empty() || !std::isfinite(e.Time) || e.Time < 0.0f || e.Time > duration_)
            problems.push_back(fmt::format("event \"{}\" at {} s: an event names a method and lies within "
                                           "the clip's {} s",
                                           e.Function, e.Time, duration_));
    std::stable_sort(sortedEvents_.begin(), sortedEvents_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
}

} // namespace eng
