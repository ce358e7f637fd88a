#pragma once
// The animated hand that shows a beginner how to steer: it plays on SHOW_GUIDE and goes away
// for the rest of the scene at the first movement (the FIRST_MOVE achievement event).
#include "engine/core/Component.h"

namespace lumen {

class HandGuideUI : public Component {
public:
    void Awake() override;
};

}  // namespace lumen
