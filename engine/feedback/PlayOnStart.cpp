/*
 * Calls Play from Start; an object without a FeedbackSequence is left alone.
 */
#include "engine/feedback/PlayOnStart.h"

#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackSequence.h"

namespace lumen {

void PlayOnStart::Start() {
    if (auto* seq = GetComponent<FeedbackSequence>()) seq->Play();
}

}  // namespace lumen
