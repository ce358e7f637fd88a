/*
 * Turns local position, rotation and scale into world values by walking up the parent chain, and
 * keeps the parent and children links in step. World values are worked out on each call; only the
 * rotation and scale part of the local matrix is cached. SetParent reads the world values,
 * relinks, then converts them back to local ones under the new parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace lumen {

namespace {
// Bit for bit, so that -0 and +0 (and a NaN) count as a change; memcmp because the browser
// toolchain's library has no std::bit_cast.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

// Writes the cache although const, so threads must not call it at once on transforms that are the
// same or share an ancestor. The position is not part of the cache check, as it is filled in fresh
// each time.
Affine2 Transform::LocalMatrix() const {
    if (!SameBits(localRotation, turnedBy_) || !SameBits(localScale.x, scaledBy_.x) || !SameBits(localScale.y, scaledBy_.y)) {
        const Affine2 m = Affine2::TRS({}, localRotation, localScale);
        turnAndScale_[0] = m.a;
        turnAndScale_[1] = m.b;
        turnAndScale_[2] = m.c;
        turnAndScale_[3] = m.d;
        turnedBy_ = localRotation;
        scaledBy_ = localScale;
    }
    return {turnAndScale_[0], turnAndScale_[1], turnAndScale_[2], turnAndScale_[3], localPosition.x, localPosition.y};
}

Affine2 Transform::LocalToWorld() const {
    Affine2 m = LocalMatrix();
    // Each ancestor multiplies from the left, so a point goes through the object's own matrix
    // first and the root's last.
    for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Affine2 Transform::LocalToWorldUncached() const {
    auto local = [](const Transform& t) {
        // A stale cache is bypassed, not refreshed: the matrix is computed into a local and
        // nothing is stored.
        if (!SameBits(t.localRotation, t.turnedBy_) || !SameBits(t.localScale.x, t.scaledBy_.x) ||
            !SameBits(t.localScale.y, t.scaledBy_.y)) {
            const Affine2 m = Affine2::TRS({}, t.localRotation, t.localScale);
            return Affine2{m.a, m.b, m.c, m.d, t.localPosition.x, t.localPosition.y};
        }
        return Affine2{t.turnAndScale_[0], t.turnAndScale_[1], t.turnAndScale_[2], t.turnAndScale_[3],
                       t.localPosition.x, t.localPosition.y};
    };
    Affine2 m = local(*this);
    for (const Transform* p = parent_; p; p = p->parent_) m = local(*p) * m;
    return m;
}

Vec2 Transform::position() const {
    if (!parent_) return localPosition;
    return parent_->LocalToWorld().Apply(localPosition);
}

void Transform::SetPosition(Vec2 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// The sum is not wrapped: 200 degrees under a parent at 200 gives 400.
float Transform::rotation() const {
    float r = localRotation;
    for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vec2 Transform::lossyScale() const {
    Vec2 s = localScale;
    for (const Transform* p = parent_; p; p = p->parent_) s = s * p->localScale;
    return s;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    owner_.Internal_UpdateActiveInHierarchy();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf counts the transform itself, so this also refuses self-parenting. A cycle would
    // make the walks up parent_ endless.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Cannot parent '" + owner_.name + "' under its own descendant");
        return;
    }
    // These all depend on parent_, so they are read before the links change.
    const Vec2 worldPos = position();
    const float worldRot = rotation();
    const Vec2 worldScale = lossyScale();
    const bool wasActive = owner_.activeInHierarchy();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    owner_.Internal_UpdateActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        // A world scale of 3 under a parent scale of 2 becomes 1.5 locally. On an axis where the
        // parent's scale is 0, the world value is used as it is.
        localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y};
    }
    // Compared with the state from before the detach, so a move between two active parents
    // triggers no refresh.
    if (wasActive != owner_.activeInHierarchy() && owner_.Internal_Built()) owner_.Internal_RefreshTree();
}

// An empty path returns this transform, and "Panel/" the same as "Panel". Among children with
// equal names the first in sibling order that is not destroyed wins, with no backtracking if the
// rest of the path fails below it.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_.name == part && !c->owner_.IsDestroyed()) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts positions after removal: with A, B, C, moving A to 1 gives B, A, C.
// Out-of-range values clamp to either end.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

}  // namespace lumen
