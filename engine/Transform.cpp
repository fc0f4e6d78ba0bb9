/*
 * Builds world position, rotation and scale by combining local values up the parent chain, and
 * converts world values back to local ones. World values are not stored: a query recurses to the
 * root. World setters convert first, then go through the local setters, which call Touch to raise
 * the version of this transform and its descendants.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {
namespace {
Vector3 RotateZ(Vector3 v, float degrees) {
    float r = degrees * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

void Transform::Touch() {
    ++version_;
    for (Transform* c : children_) c->Touch();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    // Scale, then rotate, then translate; InverseTransformPoint undoes these in reverse. Local (1,
    // 0) with scale 2, rotation 90 and position (5, 0) becomes (2, 0), (0, 2), then (5, 2).
    Vector3 p = RotateZ(scaled, localEulerZ_) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = RotateZ(p - localPosition_, -localEulerZ_);
    // Keeps the divisions finite when an axis is scaled to zero.
    auto safe = [](float v) { return std::fabs(v) < 1e-9f ? 1e-9f : v; };
    return {p.x / safe(localScale_.x), p.y / safe(localScale_.y), p.z / safe(localScale_.z)};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 worldPosition) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

// Angles add without wrapping: a parent at 270 and a local 180 give 450.
float Transform::eulerZ() const { return parent_ ? parent_->eulerZ() + localEulerZ_ : localEulerZ_; }

void Transform::SetEulerZ(float degrees) { SetLocalEulerZ(parent_ ? degrees - parent_->eulerZ() : degrees); }

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vector3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vector3 Transform::up() const { return RotateZ({0, 1, 0}, eulerZ()); }
Vector3 Transform::right() const { return RotateZ({1, 0, 0}, eulerZ()); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    // Captured before parent_ changes, because both getters read through it. World scale is not
    // preserved.
    Vector3 worldPos = position();
    float worldRot = eulerZ();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    GameObject::HierarchyChanged();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerZ(worldRot);
    }
    Touch();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    // Sibling order is also UI draw order, so this brings an element to the front among its
    // siblings.
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    sib.push_back(this);
}

Transform* Transform::Find(const std::string& childName) const {
    for (Transform* c : children_)
        if (c->gameObject().name == childName) return c;
    return nullptr;
}

}  // namespace engine
