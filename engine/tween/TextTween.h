#pragma once
// Typing a line into a text label over the duration, without scrambling: the label shows the typed part
// of the line only (what it held before is replaced at the first step). With rich text the markup is
// applied, never typed out (see RichTextTyping).
#include "engine/core/Ref.h"
#include "engine/tween/TweenCore.h"
#include "engine/ui/Text.h"

#include <string>

namespace eng {

class TextTween final : public TweenCore {
public:
    TextTween(Text& label, std::string line, float duration, bool richText);

private:
    void ReadStart() override;
    void Write(float eased, float cycles) override;

    Ref<Text> label_;
    std::string line_;
    bool richText_;
    int length_ = 0;
    int shown_ = -1; // characters on the label now; the label is written only when this changes
    std::string typed_;
};

} // namespace eng
