#pragma once
// The rewarded-ad configuration, set once at start-up from the project installer asset.
#include <string>

namespace lumen {

struct AdsConstants {
    std::string Rewarded_Android;  ///< ad unit id every rewarded request uses
    std::string Rewarded_IOS;      ///< held for an iOS build; no request uses it
};

}  // namespace lumen
