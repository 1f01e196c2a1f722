#pragma once
// The content check of the screen layout: every screen controller that a scene or template of the
// content holds must set each layout member the controller reads (references that do not resolve are the
// loader's to report). One line per missing member, naming the file, the object path and the member.
#include <string>
#include <vector>

std::vector<std::string> CheckScreenLayouts();
