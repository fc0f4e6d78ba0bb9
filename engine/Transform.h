#pragma once
// Position, rotation (degrees about the board's normal) and scale, with a parent/children
// hierarchy. The hierarchy is non-owning: the Scene owns every object.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; Touch(); }
    float localEulerZ() const { return localEulerZ_; }
    void SetLocalEulerZ(float degrees) { localEulerZ_ = degrees; Touch(); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; Touch(); }

    Vector3 position() const;
    void SetPosition(Vector3 worldPosition);
    float eulerZ() const;  // world rotation in degrees
    void SetEulerZ(float degrees);
    Quaternion rotation() const { return Quaternion::EulerZ(eulerZ()); }
    void SetRotation(Quaternion q) { SetEulerZ(q.zDegrees()); }
    void Rotate(float degrees) { SetLocalEulerZ(localEulerZ_ + degrees); }
    Vector3 lossyScale() const;

    // Maps between this transform's local space and world space (points).
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 up() const;
    Vector3 right() const;

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    Transform* Find(const std::string& childName) const;  // direct children by name

    // Bumped on every change of this transform or an ancestor's: bodies use it to notice
    // that game code moved them.
    unsigned version() const { return version_; }

private:
    void Touch();
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    float localEulerZ_ = 0;
    Vector3 localScale_{1, 1, 1};
    unsigned version_ = 0;
};

}  // namespace engine
