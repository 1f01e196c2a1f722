#pragma once
// One text line of the intro, edited per shot.
#include "engine/core/Fields.h"

#include <string>

struct ScriptData {
    std::string Script;          // a backslash followed by n stands for a line break
    float TypingSpeed = 0.0f;    // seconds over which the whole line is typed
    float ActiveDuration = 0.0f; // seconds from the start of the typing until the line is hidden
    float StartDelay = 0.0f;

    static constexpr auto Fields() {
        return eng::FieldList{eng::Tunable("Script", &ScriptData::Script),
                              eng::Tunable("TypingSpeed", &ScriptData::TypingSpeed),
                              eng::Tunable("ActiveDuration", &ScriptData::ActiveDuration),
                              eng::Tunable("StartDelay", &ScriptData::StartDelay)};
    }
};
