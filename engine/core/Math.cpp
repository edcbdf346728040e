/*
 * Builds, chains and inverts the 2D affine transforms that map local points to a parent space.
 */
#include "engine/core/Math.h"

#include <numbers>

namespace Engine {

// Scales first, then rotates, then moves: 90 degrees with scale 2 sends (1, 0) to about (0, 2)
// plus the position.
Affine2D Affine2D::FromTransform(Vec3 position, float rotationDegrees, Vec3 scale) {
  const float radians = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  return {cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y,
          position.x,       position.y,     position.z};
}

// Applies local first and this transform second, so a chain is written parent * child.
Affine2D Affine2D::operator*(const Affine2D& local) const {
  return {a * local.a + c * local.b,
          b * local.a + d * local.b,
          a * local.c + c * local.d,
          b * local.c + d * local.d,
          a * local.tx + c * local.ty + tx,
          b * local.tx + d * local.ty + ty,
          local.tz + tz};
}

Affine2D Affine2D::Inverse() const {
  const float det = a * d - b * c;
  // A zero scale on x or y has no inverse, and dividing by det would give infinities or NaNs.
  if (det == 0.0f) {
    return {0.0f, 0.0f, 0.0f, 0.0f, -tx, -ty, -tz};
  }
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz};
}

}  // namespace Engine
