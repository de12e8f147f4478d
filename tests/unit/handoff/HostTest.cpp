/*
 * Shows that scoped hosts nest: the inner one answers while its scope lasts, and the outer one
 * answers again afterwards, even when an exception unwinds the scope.
 */
#include "handoff/Host.h"

#include <gtest/gtest.h>

#include "runtime/Exception.h"

namespace {
Main::THost Named(const std::wstring& region) {
    Main::THost host;
    // Captured by copy, since the host outlives this call's argument.
    host.RegionName = [region] { return region; };
    return host;
}

std::wstring Region() {
    return Main::Host().RegionName();
}

TEST(HostTest, AScopedHostGivesThePreviousOneBackWhenItsScopeIsLeftByAnErrorToo) {
    const Main::TScopedHost outer(Named(L"外側"));
    {
        const Main::TScopedHost inner(Named(L"内側"));
        EXPECT_EQ(Region(), L"内側");
    }
    EXPECT_EQ(Region(), L"外側");
    EXPECT_THROW(
        [] {
            const Main::TScopedHost inner(Named(L"内側"));
            throw EInOutError(5);
        }(),
        EInOutError);
    EXPECT_EQ(Region(), L"外側");
}
} // namespace
