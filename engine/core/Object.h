#pragma once
// Base of every engine object (game objects, components, assets): an instance id, a name and the
// slot that references resolve through.
#include "engine/core/ObjectTable.h"

#include <string>

namespace eng {

class TypeInfo;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const noexcept { return instanceId_; }
    virtual const std::string& Name() const { return name_; }
    virtual void Name(std::string name) { name_ = std::move(name); }

    // False once the engine has destroyed the object (references to it read as absent).
    bool IsAlive() const noexcept { return ObjectTable::Resolve(handle_.slot, handle_.generation) == this; }
    ObjectHandle Handle() const noexcept { return handle_; }

    // The registered description of the most derived type, when the engine made the object through it.
    const TypeInfo* Type() const noexcept { return type_; }

private:
    // Only the makers of objects set the type, and only the world ends an object's references.
    friend class TypeInfo;
    friend class GameObject;
    friend class World;
    void SetType(const TypeInfo* type) noexcept { type_ = type; }
    // From now on every reference to the object reads as absent.
    void ReleaseHandle() noexcept;

    ObjectHandle handle_;
    int instanceId_;
    const TypeInfo* type_ = nullptr;
    std::string name_;
};

} // namespace eng
