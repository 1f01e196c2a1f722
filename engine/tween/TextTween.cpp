#include "engine/tween/TextTween.h"

#include "engine/core/Mathf.h"
#include "engine/tween/RichTextTyping.h"

#include <cmath>
#include <utility>

namespace eng {

TextTween::TextTween(Text& label, std::string line, float duration, bool richText)
    : TweenCore(duration), label_(label), line_(std::move(line)), richText_(richText) {}

void TextTween::ReadStart() {
    length_ = RichTextTyping::VisibleLength(line_, richText_);
    shown_ = -1;
    typed_.reserve(line_.size() + 16);
}

void TextTween::Write(float eased, float) {
    // A small allowance so that a character due at exactly this time is not lost to rounding.
    const float at = Mathf::Clamp01(eased) * static_cast<float>(length_) + 1e-4f;
    const int count = Mathf::Min(length_, Mathf::FloorToInt(at));
    if (count == shown_)
        return;
    shown_ = count;
    RichTextTyping::Prefix(line_, count, richText_, typed_);
    label_->Value(typed_);
}

} // namespace eng
