/*
 * The engine() getter is defined here because it needs FeedbackSequence's full definition.
 */
#include "engine/feedback/FeedbackStep.h"

#include "engine/core/Engine.h"
#include "engine/feedback/FeedbackSequence.h"

namespace lumen {

Engine& FeedbackStep::engine() const { return owner_->engine(); }

}  // namespace lumen
