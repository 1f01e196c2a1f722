#pragma once
// The axes an on-screen stick moves along.
enum class AxisOptions : int { Both = 0, Horizontal = 1, Vertical = 2 };
