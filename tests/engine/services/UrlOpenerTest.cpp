/*
 * Checks the address filter, then that Open applies it before the backend sees anything.
 */
#include <gtest/gtest.h>

#include "engine/services/UrlOpener.h"

namespace lumen {
namespace {

TEST(UrlOpener, OnlyPlainHttpAddressesReachTheSystem) {
    // The scheme is matched without regard to case, a host must follow it, and an address with a
    // space or quote is refused.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://example.org", true},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\"; rm -rf ~", false},
        {"ftp://example.org", false},
        {"", false},
    };
    for (auto [url, allowed] : cases) EXPECT_EQ(UrlOpener::IsAllowed(url), allowed) << url;

    UrlOpener opener;
    std::vector<std::string> handed;
    // The backend accepts whatever it gets, so a false from Open can come only from the filter.
    opener.SetBackend([&](const std::string& u) {
        handed.push_back(u);
        return true;
    });
    EXPECT_TRUE(opener.Open("https://example.org"));
    EXPECT_FALSE(opener.Open("file:///x"));
    EXPECT_EQ(handed, std::vector<std::string>{"https://example.org"});
}

}  // namespace
}  // namespace lumen
