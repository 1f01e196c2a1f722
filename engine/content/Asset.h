#pragma once
// A data asset: an engine object that holds authored records (the map data, the settings assets, the
// data tables), loaded from content by its resource path and shared by every holder.
#include "engine/core/Object.h"

namespace eng {

class Asset : public Object {
public:
    // The resource path it was loaded from ("Prefabs/MapData/SaveMapData"), empty for one made in code.
    const std::string& ResourcePath() const { return resourcePath_; }
    void ResourcePath(std::string path) { resourcePath_ = std::move(path); }

private:
    std::string resourcePath_;
};

} // namespace eng
