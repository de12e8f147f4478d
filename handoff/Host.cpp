/*
 * Keeps one process-wide host, which InstallHost replaces for good and TScopedHost swaps out and
 * puts back on destruction.
 */
#include "handoff/Host.h"

#include <utility>

namespace Main {
namespace {
THost& Current() {
    static THost host;
    return host;
}
} // namespace

const THost& Host() {
    return Current();
}

void InstallHost(THost host) {
    Current() = std::move(host);
}

TScopedHost::TScopedHost(THost host) : previous_(std::exchange(Current(), std::move(host))) {}

TScopedHost::~TScopedHost() {
    Current() = std::move(previous_);
}
} // namespace Main
