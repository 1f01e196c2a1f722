/*
 * Lends out copies of template objects and takes them back for reuse. Copies wait in queues found
 * by class name and then by PrefabIndex. GetPool takes the front of a queue and has MakeObj fill
 * it when it is empty, while PushPool files a unit again. Effects go another way: GetPool_FX
 * remembers those it lent and reuses one once it is inactive, without a give-back.
 */
#include "game/map/ResourceManager.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <type_traits>

namespace {

// A unit without type information yields an empty name, which MakeObj rejects as not matching the
// kind.
std::string_view ClassName(const GameUnit& unit) {
    const eng::TypeInfo* type = unit.Type();
    return type ? type->Name() : std::string_view();
}

} // namespace

ResourceManager::TemplateList* ResourceManager::Templates(std::string_view kind) {
    // The list is found by its field name, so kind StepGround leads to GO_StepGround. Renaming
    // such a field or its enum name breaks the link, and MakeObj then reports a missing template.
    const std::string name = "GO_" + std::string(kind);
    TemplateList* found = nullptr;
    Fields().ForEach([&](const auto& field) {
        using Member = typename std::remove_cvref_t<decltype(field)>::Member;
        if constexpr (std::is_same_v<Member, TemplateList>)
            if (!found && field.name == name)
                found = &(this->*(field.member));
    });
    return found;
}

std::deque<eng::Ref<GameUnit>>* ResourceManager::Queue(std::string_view kind, int index) {
    auto byKind = ObjectPoolDict.find(kind);
    if (byKind == ObjectPoolDict.end())
        return nullptr;
    auto byIndex = byKind->second.find(index);
    return byIndex == byKind->second.end() ? nullptr : &byIndex->second;
}

GameUnit* ResourceManager::GetPool(eObjType eType, int index) {
    const std::string_view kind = NameOf(eType);
    auto* queue = Queue(kind, index);
    // A queued unit destroyed by someone else is dropped rather than handed out.
    while (queue && !queue->empty() && !queue->front())
        queue->pop_front();
    if (!queue || queue->empty()) {
        MakeObj(eType, index);
        // Looked up again, because the queue may not have existed before MakeObj filed the copy.
        queue = Queue(kind, index);
        if (!queue || queue->empty())
            return nullptr; // MakeObj said why
    }
    GameUnit* unit = queue->front().Get();
    queue->pop_front();
    return unit;
}

// The returned effect is inactive, and the caller has to place it and switch it on. Until then a
// further call can return the same one.
GameUnit* ResourceManager::GetPool_FX(eFXType fxType) {
    std::vector<eng::Ref<GameUnit>>& handedOut =
        fxType == eFXType::GetItem ? CurrUseFX_GetItem : CurrUseFX_ActiveSavePoint;
    for (const eng::Ref<GameUnit>& unit : handedOut)
        if (unit && !unit->GetGameObject().ActiveSelf())
            return unit.Get();
    GameUnit* unit = GetPool(eObjType::FXUnit, static_cast<int>(fxType));
    if (unit)
        handedOut.emplace_back(*unit);
    return unit;
}

void ResourceManager::PushPool(GameUnit& unit) {
    // Looked up by view first: the window gives units back every half second, and a key copy per
    // give-back would allocate each time.
    const std::string_view kind = ClassName(unit);
    auto byKind = ObjectPoolDict.find(kind);
    if (byKind == ObjectPoolDict.end())
        byKind = ObjectPoolDict.emplace(std::string(kind), PoolDict::mapped_type{}).first;
    // Creates the queue on first use. Nothing checks for a unit already waiting, so each loan must
    // be given back once.
    byKind->second[unit.PrefabIndex].emplace_back(unit);
    unit.GetGameObject().SetActive(false);
}

void ResourceManager::MakeObj(eObjType eType, int index) {
    const std::string_view kind = NameOf(eType);
    TemplateList* templates = Templates(kind);
    const eng::GameObject* original =
        templates && index >= 0 && static_cast<std::size_t>(index) < templates->size()
            ? (*templates)[static_cast<std::size_t>(index)].Get()
            : nullptr;
    if (!original) {
        eng::Log::Error("ResourceManager: no {} template at index {}; nothing to hand out", kind, index);
        return;
    }
    const GameUnit* model = original->GetComponent<GameUnit>();
    if (!model) {
        eng::Log::Error("ResourceManager: the {} template {} ({}) has no GameUnit; nothing to hand out", kind,
                        index, original->Name());
        return;
    }
    // Its copies are given back under the class name and PrefabIndex: both must lead back here.
    if (ClassName(*model) != kind || model->PrefabIndex != index) {
        eng::Log::Error(
            "ResourceManager: the {} template {} ({}) carries a {} with PrefabIndex {}; its copies "
            "would be filed elsewhere, nothing to hand out",
            kind, index, original->Name(), ClassName(*model), model->PrefabIndex);
        return;
    }
    eng::GameObject& copy = GetWorld().Instantiate(*original, &GetTransform());
    GameUnit* unit = copy.GetComponent<GameUnit>();
    copy.SetActive(false);
    // Filed under the name and index checked above, the copy lands in the very queue GetPool reads
    // next.
    PushPool(*unit);
}
