#pragma once

namespace lumen {

class Resources;

/// Registers the modal templates: "Dialogs/GO_Dialog1Choose", "Dialogs/GO_Dialog2Choose",
/// "Dialogs/GO_TipsMessage", "Dialogs/GO_LoadingModal" (what DialogManager shows) and
/// "Ads/GO_SponsorCard" (the local rewarded-video provider's card).
void RegisterDialogPrefabs(Resources& resources);

}  // namespace lumen
