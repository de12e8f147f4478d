#include "runtime/ComScopeWin32.h"

#include <gtest/gtest.h>

#include <thread>

namespace {
// What a set-up on this thread answers now, given back at once: S_OK where COM is not set
// up on the thread, S_FALSE where it is, in the same model.
HRESULT Probe(DWORD model) {
    return TComScope(model).Result();
}

// Each case on a thread of its own, which starts without COM.
template <class F> void OnFreshThread(F test) {
    std::thread(test).join();
}

TEST(ComScopeTest, EverySetUpIsGivenBackOnceAndOnlyWhereItSucceeded) {
    OnFreshThread([] {
        {
            const TComScope outer;
            EXPECT_EQ(outer.Result(), S_OK);
            {
                // Set up already: a success too, owed a CoUninitialize of its own.
                const TComScope inner;
                EXPECT_EQ(inner.Result(), S_FALSE);
                EXPECT_TRUE(inner.Usable());
            }
            EXPECT_EQ(Probe(COINIT_APARTMENTTHREADED), S_FALSE);
        }
        EXPECT_EQ(Probe(COINIT_APARTMENTTHREADED), S_OK);
    });
    OnFreshThread([] {
        const TComScope multi(COINIT_MULTITHREADED);
        {
            // Refused in the other model, yet COM serves; nothing is owed.
            const TComScope single(COINIT_APARTMENTTHREADED);
            EXPECT_EQ(single.Result(), RPC_E_CHANGED_MODE);
            EXPECT_TRUE(single.Usable());
        }
        EXPECT_EQ(Probe(COINIT_MULTITHREADED), S_FALSE);
    });
}
} // namespace
