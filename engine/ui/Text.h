#pragma once
// A UI text label: its string, whether markup tags in it are interpreted (rich text), and its colour.
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>

namespace eng {

class Text final : public Graphic {
public:
    const std::string& Value() const { return value_; }
    // Assigns in place, so a label written every frame keeps its buffer.
    void Value(std::string_view value) { value_.assign(value); }
    bool RichText() const { return richText_; }
    void RichText(bool richText) { richText_ = richText; }

    static constexpr auto Fields() {
        return Concat(Graphic::Fields(), FieldList{
                                             Tunable("Value", &Text::value_),
                                             Tunable("RichText", &Text::richText_),
                                         });
    }

private:
    std::string value_;
    bool richText_ = true;
};

} // namespace eng
