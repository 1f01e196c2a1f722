#pragma once
// The sound-effect kinds; the value is the index of the kind's source in SoundManager::SFXList.
enum class eSoundType_SFX : int {
    SFX_UI_Click = 0,
    SFX_UI_Confirm = 1,
    SFX_Chicken_Idle = 2,
    SFX_Chicken_Jump = 3,
    SFX_Chicken_Jump2 = 4,
    SFX_Chicken_Jump3 = 5,
    SFX_Chicken_Jump4 = 6,
    SFX_Chicken_Wing = 7,
    SFX_Chicken_Death = 8,
    SFX_Chicken_FootStep = 9,
    SFX_Chicken_Landing = 10,
    SFX_Chicks_Landing = 11,
    SFX_Chicken_Resurrection = 12,
    SFX_LandingStone = 13,
    SFX_RumbleStone = 14,
    SFX_Result_Normal = 15,
    SFX_Result_NewRecord = 16,
    SFX_Intro_Chicken_WindFly = 17,
    SFX_Intro_Chicken_Hit1 = 18,
    SFX_Intro_Chicken_Hit2 = 19,
};
