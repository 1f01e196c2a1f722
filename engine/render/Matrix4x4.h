#pragma once
// A 4x4 matrix for drawing: object-to-world, world-to-camera and projection. Column-major, as OpenGL
// reads it; M * v transforms the column vector v. Works in the engine's left-handed world frame.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <array>

namespace eng {

struct Matrix4x4 {
    std::array<float, 16> m{}; // column after column

    static Matrix4x4 Identity();
    static Matrix4x4 Translate(Vector3 translation);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    // Scale first, then rotation, then translation.
    static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);
    // A camera looking along +z with y up: view depth zNear maps to -1 and zFar to +1 in clip space.
    static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar);

    float operator()(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float& operator()(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }

    // With the perspective divide.
    Vector3 MultiplyPoint(Vector3 point) const;
    // Without the perspective divide (w = 1).
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    Vector3 MultiplyVector(Vector3 vector) const;

    Matrix4x4 Transposed() const;
    // The identity for a singular matrix.
    Matrix4x4 Inverse() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
};

} // namespace eng
