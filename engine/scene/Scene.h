#pragma once
// A loaded scene: its name and its root objects in order. Objects that survive scene loads sit in the
// world's own "DontDestroyOnLoad" scene; object templates in a scene of their own that is never live.
#include <string>
#include <vector>

namespace eng {

class GameObject;

class Scene {
public:
    enum class Kind { Regular, DontDestroyOnLoad, Templates };

    const std::string& Name() const { return name_; }
    Kind GetKind() const { return kind_; }
    // Objects of a live scene can be active; template objects never are.
    bool IsLive() const { return kind_ != Kind::Templates; }
    // While a scene is built from content its objects exist but run no lifecycle step yet.
    bool IsBuilding() const { return building_; }
    const std::vector<GameObject*>& RootObjects() const { return roots_; }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    Scene(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}

    std::string name_;
    Kind kind_;
    bool building_ = false;
    std::vector<GameObject*> roots_; // the world owns the objects; the scene lists its roots
};

} // namespace eng
