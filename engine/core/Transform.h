#pragma once
// Position, rotation (degrees) and scale of a GameObject relative to its parent, and the
// parent/children links. Children are kept in sibling order (draw order for the UI).
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace lumen {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec2 localPosition;
    float localRotation = 0;  ///< degrees counter-clockwise
    Vec2 localScale{1, 1};
    float depth = 0;          ///< sorting hint for renderers that want one; not inherited

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Affine2 LocalMatrix() const;
    Affine2 LocalToWorld() const;
    /// The same matrix, bit for bit, without refreshing the cached rotation and scale: safe on
    /// several threads at once, as long as nothing moves meanwhile.
    Affine2 LocalToWorldUncached() const;
    Vec2 position() const;
    void SetPosition(Vec2 world);
    float rotation() const;  ///< world rotation, degrees
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }
    /// Unit vector of the local +x axis in world space.
    Vec2 right() const { return Vec2::FromAngle(rotation()); }
    Vec2 up() const { return Vec2::FromAngle(rotation() + 90); }

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_[i]; }
    const std::vector<Transform*>& children() const { return children_; }
    /// Direct child by name, or a slash path ("Panel/BTN_Resume").
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    // The rotation and scale part (a, b, c, d) of the local matrix, with the rotation and scale
    // it was made of, compared bit for bit: they change far less often than the position, and a
    // crowd's sines and cosines were a good part of drawing it.
    mutable float turnedBy_ = 0;
    mutable Vec2 scaledBy_{1, 1};
    mutable float turnAndScale_[4] = {1, 0, -0.0f, 1};
    std::vector<Transform*> children_;
};

}  // namespace lumen
