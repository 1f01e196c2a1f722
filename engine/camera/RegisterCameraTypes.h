#pragma once
// The camera rig's types that content may name: VirtualCamera, ThirdPersonFollow, FixedBody, CameraNoise
// and CameraBrain.
namespace eng {

class TypeRegistry;
void RegisterCameraTypes(TypeRegistry& registry);

} // namespace eng
