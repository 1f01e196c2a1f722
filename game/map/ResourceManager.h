#pragma once
// Pools of inactive copies of the map-unit and effect templates, filled lazily: nothing is copied before
// the first take. Units are taken by kind name and template index and given back under their class name
// and PrefabIndex; every copy is a child of the manager and is never destroyed. Also holds the playable
// characters. Reached through Instance() by the streaming window, the check points and the eggs.
//
// A take that finds no unit to hand out (no template at that index, a template without a GameUnit, or
// one whose unit would be filed elsewhere: another class than the kind, a PrefabIndex other than its
// list position) returns null with one error line.
#include "foundations/SceneSingletonDontDestory.h"
#include "game/map/CharacterData.h"
#include "game/map/GameUnit.h"
#include "game/map/eFXType.h"
#include "game/map/eObjType.h"

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class ResourceManager final : public SceneSingletonDontDestory<ResourceManager> {
public:
    using TemplateList = std::vector<eng::Ref<eng::GameObject>>;
    // Kind name to template index to the inactive units, oldest first.
    using PoolDict = std::map<std::string, std::map<int, std::deque<eng::Ref<GameUnit>>>, std::less<>>;

    PoolDict ObjectPoolDict;
    TemplateList GO_StepGround;
    TemplateList GO_FXUnit; // indexed by eFXType
    std::vector<CharacterData> PlayableCharacter;
    // Every effect copy handed out so far, per kind; a copy is free again once it is switched off.
    std::vector<eng::Ref<GameUnit>> CurrUseFX_GetItem;
    std::vector<eng::Ref<GameUnit>> CurrUseFX_ActiveSavePoint;

    static constexpr auto Fields() {
        return eng::FieldList{
            eng::State("ObjectPoolDict", &ResourceManager::ObjectPoolDict),
            eng::Tunable("GO_StepGround", &ResourceManager::GO_StepGround),
            eng::Tunable("GO_FXUnit", &ResourceManager::GO_FXUnit),
            eng::Tunable("PlayableCharacter", &ResourceManager::PlayableCharacter),
            eng::State("CurrUseFX_GetItem", &ResourceManager::CurrUseFX_GetItem),
            eng::State("CurrUseFX_ActiveSavePoint", &ResourceManager::CurrUseFX_ActiveSavePoint),
        };
    }

    // The oldest inactive unit of that kind and template, a new copy when there is none; it comes back
    // inactive for the caller to place and switch on.
    GameUnit* GetPool(eObjType eType, int index);
    // The first copy of that effect that is switched off, or a new one.
    GameUnit* GetPool_FX(eFXType fxType);
    GameUnit* GetFX_GetItem() { return GetPool_FX(eFXType::GetItem); }
    // Files the unit under its class name and PrefabIndex and switches it off.
    void PushPool(GameUnit& unit);
    // One inactive copy of the template into its queue.
    void MakeObj(eObjType eType, int index);

private:
    // The field "GO_" + kind, found by name in the field list.
    TemplateList* Templates(std::string_view kind);
    std::deque<eng::Ref<GameUnit>>* Queue(std::string_view kind, int index);
};
