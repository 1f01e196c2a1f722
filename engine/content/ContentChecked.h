#pragma once
// A component whose scene wiring the content checker examines beyond what a load needs: references that
// the game reads without a test, which a scene must set although a scene built for a test may leave them
// out. Only Content::CheckAll runs it, after the fields were read without errors; each line is a problem,
// reported with the file and the object path.
#include <string>
#include <vector>

namespace eng {

class ContentChecked {
public:
    virtual ~ContentChecked() = default;
    virtual void CheckContent(std::vector<std::string>& problems) const = 0;
};

} // namespace eng
