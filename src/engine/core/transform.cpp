#include "engine/core/transform.h"

#include "engine/core/object.h"

namespace engine {

Transform* Transform::Parent() const {
    Object* p = owner_.Parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(Vec3 p) {
    position_ = p;
    LocalChanged();
}

void Transform::SetLocalRotation(Quat q) {
    rotation_ = q;
    LocalChanged();
}

void Transform::SetLocalScale(Vec3 s) {
    scale_ = s;
    LocalChanged();
}

void Transform::SetLocal(Vec3 position, Quat rotation, Vec3 scale) {
    position_ = position;
    rotation_ = rotation;
    scale_ = scale;
    LocalChanged();
}

Quat Transform::Rotation() const {
    Quat q = rotation_;
    for (Transform* p = Parent(); p; p = p->Parent()) q = p->rotation_ * q;
    return q;
}

Vec3 Transform::LossyScale() const {
    Vec3 s = scale_;
    for (Transform* p = Parent(); p; p = p->Parent()) s = Scale(s, p->scale_);
    return s;
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
    Transform* p = Parent();
    SetLocalRotation(p ? (p->Rotation().Inverse() * world).Normalized() : world);
}

const Mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        // Most world matrices go stale because a parent moved (a whole track piece each frame), so the
        // local matrix is kept and made again only when the local placement changes.
        if (localDirty_) {
            local_ = Mat4::TRS(position_, rotation_, scale_);
            localDirty_ = false;
        }
        Transform* p = Parent();
        world_ = p ? p->LocalToWorld() * local_ : local_;
        dirty_ = false;
    }
    return world_;
}

void Transform::LocalChanged() {
    localDirty_ = true;
    MarkDirty();
}

void Transform::MarkDirty() {
    // A clean transform has clean ancestors, so a dirty one has only dirty descendants: stop there.
    ++version_;
    if (dirty_) return;
    dirty_ = true;
    for (size_t i = 0, n = owner_.ChildCount(); i < n; ++i) owner_.Child(i)->transform().MarkDirty();
}

}  // namespace engine
