#pragma once
// The result of the version check.
enum class eVersionState : int { CheckYet = 0, CheckFail = 1, Lastest = 2, Recommended = 3, Mandatory = 4 };
