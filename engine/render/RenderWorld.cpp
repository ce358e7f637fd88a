/*
 * Keeps a scene's sprites, masks, cameras and sources as plain pointers and turns them into draw
 * items on request. Sprites remember their own index in the list, which makes adding and removing
 * them constant time, while the short lists are searched instead. Collect adds masks first, then
 * sprites, then lets the sources submit. A crowd of sprites is tried on worker threads, and when
 * that attempt gives up, the serial path builds the same sprites from a clean list.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <atomic>

#include "engine/core/WorkerPool.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSource.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace lumen {

void RenderWorld::AddSprite(SpriteRenderer* sprite) {
    if (sprite->Internal_Slot() >= 0) return;
    sprite->Internal_SetSlot(static_cast<int>(sprites_.size()));
    sprites_.push_back(sprite);
}

void RenderWorld::RemoveSprite(SpriteRenderer* sprite) {
    int slot = sprite->Internal_Slot();
    // The slot alone proves nothing, since a sprite registered in another world also carries a
    // valid index; comparing the pointer stops this world from removing a stranger.
    if (slot < 0 || slot >= static_cast<int>(sprites_.size()) || sprites_[slot] != sprite) return;
    // Swap-remove: draw order comes from layer/order/registration, and registration order of
    // the moved sprite changes only among equals, which is acceptable for ties.
    sprites_[slot] = sprites_.back();
    // Order matters when the sprite is itself the last: it is given its slot again here, and the
    // final -1 then wins. With A, B, C, removing A puts C in slot 0.
    sprites_[slot]->Internal_SetSlot(slot);
    sprites_.pop_back();
    sprite->Internal_SetSlot(-1);
}

namespace {
template <class T>
void AddUnique(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
// The remaining items keep their order because MainCamera falls back to the front camera and
// sources submit in registration order.
template <class T>
void RemoveKeepingOrder(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

void RenderWorld::AddMask(SpriteMask* mask) { AddUnique(masks_, mask); }
void RenderWorld::RemoveMask(SpriteMask* mask) { RemoveKeepingOrder(masks_, mask); }
void RenderWorld::AddCamera(Camera* camera) { AddUnique(cameras_, camera); }
void RenderWorld::RemoveCamera(Camera* camera) { RemoveKeepingOrder(cameras_, camera); }
void RenderWorld::AddSource(RenderSource* source) { AddUnique(sources_, source); }
void RenderWorld::RemoveSource(RenderSource* source) { RemoveKeepingOrder(sources_, source); }

Camera* RenderWorld::MainCamera() const {
    for (Camera* c : cameras_)
        if (c->isMain) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

namespace {
constexpr size_t SpritesPerPiece = 2048;
}  // namespace

void RenderWorld::Collect(RenderFrame& frame) {
    for (SpriteMask* m : masks_) frame.world.Add(m->BuildItem());
    // A false return has already taken its items back out, so falling through to CollectSprites
    // adds no sprite twice.
    if (!frame.workers || sprites_.size() < ConcurrentFrom || !CollectSpritesConcurrently(frame)) CollectSprites(frame);
    // A source may enable or disable others while submitting; walk a copy.
    std::vector<RenderSource*> sources = sources_;
    // The live list is checked by address before each call, so a source removed by an earlier one
    // is skipped without being touched, and one added meanwhile waits for the next collect.
    for (RenderSource* src : sources)
        if (std::find(sources_.begin(), sources_.end(), src) != sources_.end()) src->Submit(frame);
}

bool RenderWorld::CollectSpritesConcurrently(RenderFrame& frame) {
    // Rounds up: 8000 sprites give 4 pieces, the last covering 6144 to 7999.
    const size_t count = sprites_.size(), pieces = (count + SpritesPerPiece - 1) / SpritesPerPiece;
    const size_t base = frame.world.Size();
    DrawItem* items = frame.world.AddDefaults(count);
    if (pending_.size() < pieces) pending_.resize(pieces);
    std::atomic<bool> outlined{false};
    // Each piece writes only its own sprites' slots, so the order is the one-by-one order.
    frame.workers->Run(pieces, [&](size_t piece, int) {
        std::vector<uint32_t>& pending = pending_[piece];
        pending.clear();
        const size_t first = piece * SpritesPerPiece, end = std::min(count, first + SpritesPerPiece);
        DrawItem outline;
        for (size_t i = first; i < end; ++i) {
            if (i + 8 < end) sprites_[i + 8]->Internal_Prefetch();
            const SpriteRenderer* s = sprites_[i];
            // A sprite that can't be built on a worker leaves its slot reserved and is finished by
            // the calling thread below.
            if (!s->BuildItemConcurrently(frame.layers, items[i])) pending.push_back(static_cast<uint32_t>(i));
            else if (s->BuildOutlineItem(items[i], outline)) outlined.store(true, std::memory_order_relaxed);
        }
    });
    if (outlined.load()) {
        // Drops all reserved slots, leaving what was there before, such as the masks.
        frame.world.ShrinkTo(base);
        return false;
    }
    for (size_t piece = 0; piece < pieces; ++piece)
        for (uint32_t i : pending_[piece]) {
            sprites_[i]->BuildItem(frame.layers, items[i]);
            DrawItem outline;
            if (sprites_[i]->BuildOutlineItem(items[i], outline)) {
                frame.world.ShrinkTo(base);
                return false;
            }
        }
    return true;
}

void RenderWorld::CollectSprites(RenderFrame& frame) {
    // Sprites are asked for what they read a few builds ahead (their own fields first, their
    // transform once those have arrived): a crowd's sprites are far apart in memory.
    constexpr size_t SpriteAhead = 16, TransformAhead = 8;
    const size_t count = sprites_.size();
    // The loop only asks for sprites 16 ahead, so the first 16 are requested here.
    for (size_t i = 0; i < std::min(count, SpriteAhead); ++i) sprites_[i]->Internal_Prefetch();
    for (size_t i = 0; i < count; ++i) {
        if (i + SpriteAhead < count) sprites_[i + SpriteAhead]->Internal_Prefetch();
        if (i + TransformAhead < count) sprites_[i + TransformAhead]->Internal_PrefetchTransform();
        SpriteRenderer* s = sprites_[i];
        DrawItem& item = frame.world.AddDefault();
        s->BuildItem(frame.layers, item);
        DrawItem outline;
        if (s->BuildOutlineItem(item, outline)) {  // same order, drawn first
            // The sprite is copied before its slot is overwritten by the outline; adding it
            // afterwards places it directly behind.
            const DrawItem sprite = item;
            item = outline;
            frame.world.Add(sprite);
        }
    }
}

}  // namespace lumen
