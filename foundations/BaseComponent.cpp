/*
 * On destruction, clears the fields listed by the object's type description, if it has one.
 */
#include "foundations/BaseComponent.h"

#include "engine/core/TypeInfo.h"

void BaseComponent::OnDestroyed() {
    const eng::TypeInfo* type = Type();
    if (!type)
        return;
    void* self = type->Self(*this);
    for (const auto& field : type->Fields())
        field->Clear(self);
}
