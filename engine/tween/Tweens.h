#pragma once
// The tweening library of a world: it owns the live tweens and advances each once per frame in the
// Tweens phase (after routines, before animators), in creation order. Start and completion callbacks run
// from inside that pass and may start or kill tweens; a tween started by a callback first moves in the
// next frame. Time scale 0 freezes scaled tweens, not real-time ones.
//
// A tween reads its start value when it starts playing, after its delay. A Duration of 0 (or less) plays
// a whole cycle at once: a counted tween takes its final value and completes on its first frame, an
// endless one plays one cycle a frame. A tween whose target is destroyed ends at the next frame without
// its callbacks; an exception from a getter, setter or callback is logged and ends that tween.
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/WorldSystem.h"
#include "engine/tween/RotationMode.h"
#include "engine/tween/Tween.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class Object;
class Text;
class Transform;
class World;

class Tweens final : public WorldSystem {
public:
    static constexpr FramePhase Phases[] = {FramePhase::Tweens};
    explicit Tweens(World& world);
    ~Tweens() override;
    void RunPhase(FramePhase phase) override;
    void OnWorldClearing() override;

    static Tweens& Of(World& world);

    // A value through a getter and a setter, to `end` over `duration` seconds.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
             float duration);
    Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
             float duration);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

    // The world rotation, or the local one, to Euler angles in degrees.
    Tween Rotate(Transform& transform, Vector3 endAngles, float duration, RotationMode mode);
    Tween RotateLocal(Transform& transform, Vector3 endAngles, float duration, RotationMode mode);
    // Punches (see PunchTween), never snapped.
    Tween PunchLocalPosition(Transform& transform, Vector3 punch, float duration, int vibrato,
                             float elasticity);
    Tween PunchLocalScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity);
    // A shake of the local position (see ShakeTween), never snapped.
    Tween ShakeLocalPosition(Transform& transform, float duration, float strength, int vibrato,
                             float randomness, bool fadeOut);
    // Types `line` into the label over `duration` (see TextTween).
    Tween TypeText(Text& label, std::string line, float duration, bool richText);

    // Ends every tween with this id, or on this target (a game object stands for its components too),
    // without callbacks; the values stay. Both return how many ended.
    int Kill(std::string_view id);
    int KillTarget(const Object& target);
    // Whether a live tween carries the id: from its creation, through its delay, until it completes or
    // is killed.
    bool IsTweening(std::string_view id) const;
    // Restarts every tween on the target (as for KillTarget) from its beginning, delays included; a tween
    // that had started writes its start value again (its start callback does not run again). Returns how
    // many.
    int RestartTarget(const Object& target);

    std::size_t LiveCount() const { return liveCount_; }

private:
    friend class Tween;
    struct Slot {
        std::unique_ptr<TweenCore> core;
        std::uint32_t generation = 1;
    };
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

    Tween Add(std::unique_ptr<TweenCore> core);
    TweenCore* Resolve(std::uint32_t slot, std::uint32_t generation) const;
    void SetId(TweenCore& core, std::string id);
    // Takes the tween out of play at once; its memory goes after the running pass.
    void Remove(std::uint32_t slot);
    void Compact();
    template <class Matches>
    int KillWhere(Matches&& matches);
    // One tween's step of the pass.
    void Step(std::uint32_t slot, float scaledDelta, float realDelta);

    World& world_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> order_; // slots in creation order, removed ones until the next Compact
    std::unordered_map<std::string, int, IdHash, std::equal_to<>> idCounts_;
    std::size_t liveCount_ = 0;
    bool inPass_ = false;
    bool needsCompact_ = false;
};

} // namespace eng
