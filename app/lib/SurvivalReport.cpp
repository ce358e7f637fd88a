/*
 * Gathers the outcome of a survival run from three places: the shared LevelStates in the scene's
 * container, the scene's SurviveManager and end screen, and the record in GameSaver. It changes
 * none of them, and a missing piece prints as a default, so a null scene still gives a full line.
 */
#include "app/lib/SurvivalReport.h"

#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameSaver.h"
#include "game/core/LevelStates.h"
#include "game/play/SurviveManager.h"
#include "game/ui/ingame/SurvivalEndUI.h"

namespace lumen {

std::string SurvivalResultLine(Scene* scene, int64_t recordBefore) {
    auto states = scene ? scene->container().ResolveShared<LevelStates>() : nullptr;
    const SurviveManager* manager = scene ? scene->FindObjectOfType<SurviveManager>() : nullptr;
    std::string popup;
    // The popup stays empty without an end screen or a title label.
    if (SurvivalEndUI* end = scene ? scene->FindObjectOfType<SurvivalEndUI>(true) : nullptr)
        if (TextLabel* title = end->titleTxt.Get()) popup = title->text;
    char buf[320];
    // Times are kept in milliseconds and printed in seconds, so 12340 becomes 12.3. A very long
    // title is cut at the buffer's end.
    std::snprintf(buf, sizeof buf,
                  "result: Survival time=%.1f levels=%d laps=%d speed=%.2f record_before=%.1f record_after=%.1f "
                  "popup=\"%s\"",
                  states ? states->survivalAliveMiliseconds / 1000.0 : 0.0, manager ? manager->levelsStarted : 0,
                  manager ? manager->laps : 0, states ? states->survivalSpeedRate : 1.0f, recordBefore / 1000.0,
                  GameSaver::SurvivalBestRecord() / 1000.0, popup.c_str());
    return buf;
}

}  // namespace lumen
