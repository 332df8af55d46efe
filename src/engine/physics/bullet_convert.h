#pragma once
// Conversions between the engine's math types and Bullet's, for the physics folder only.
#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"

namespace engine {

// What a Bullet object's user index says its user pointer is.
inline constexpr int kFreeColliderTag = 1;
inline constexpr int kBodyTag = 2;

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(Quat rotation, Vec3 position) { return btTransform(ToBt(rotation), ToBt(position)); }

}  // namespace engine
