#pragma once
// An asset or component that finishes itself once content has read its fields: a sound clip opens its
// file, an animator controller resolves its state and parameter names, an animator checks that its
// clips' paths name children. Every problem is one line; any line makes the file bad content.
#include <string>
#include <vector>

namespace eng {

class TypeRegistry;

class ContentLoaded {
public:
    virtual ~ContentLoaded() = default;
    virtual void FinishLoad(const TypeRegistry& types, std::vector<std::string>& problems) = 0;
};

} // namespace eng
