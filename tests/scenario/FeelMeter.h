#pragma once
// The feel figures of one playable character, each measured by playing the character on a course made
// for that figure (FeelRig: the real template, controller and physics), never computed from the tuning.
// docs/FEEL.md holds the table that feelmeter prints; the course generator builds its gaps, steps and
// slopes from it.
#include <string>

namespace feel {

struct Jump {
    float height = 0.0f;  // highest rise of the root above the take-off, units
    float length = 0.0f;  // horizontal distance from take-off to landing on the same level, units
    float airTime = 0.0f; // seconds from the press to the landing
};

struct Figures {
    float walkSpeed = 0.0f;     // units per second at full stick, on flat ground
    Jump standTap, standHeld;   // from standing, the stick pushed forward at the press
    Jump runTap, runHeld;       // from a run at full speed
    float largestStep = 0.0f;   // the highest box edge walked onto without a jump, units
    float steepestSlope = 0.0f; // the steepest ramp walked up, degrees
    float highestLedge = 0.0f;  // the highest box top landed on with a running held jump, units
    float widestGap = 0.0f; // the widest gap between two boxes of one height crossed by a running held jump
};

float MeasureWalkSpeed(int character);
// `holdSeconds` < 0 holds the button until the landing; 0 is a tap (released the frame after the press).
Jump MeasureJump(int character, bool run, float holdSeconds);
// Whether walking at full stick from 2 units away gets the character onto a box of this height.
bool ClimbsStep(int character, float height);
bool WalksUpSlope(int character, float degrees);
// Whether a running held jump, pressed `takeOff` units before the box's near face, lands on its top.
bool LandsOnLedge(int character, float height, float takeOff);
bool CrossesGap(int character, float gap, float takeOff);

// Every figure; the searches step by 0.01 units (steps), 0.5 degrees (slopes), 0.05 units (ledges, gaps).
Figures MeasureAll(int character);

} // namespace feel
