// The COM guard gives back what a failed call had already put into its out-parameters.
#include <gtest/gtest.h>

#include <functional>
#include <new>

#include "forms/ComGuard.h"

namespace {
// Counts its references; nothing else.
class TCounted : public IUnknown {
public:
    // COM requires the out pointer to be null when the interface is refused.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) noexcept override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Reaching zero deletes nothing, since the object lives on the test's stack and the count is
    // only there to be read.
    ULONG STDMETHODCALLTYPE AddRef() noexcept override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() noexcept override { return --refs; }
    ULONG refs = 1;
};

// Covers a returned failure, which passes through unchanged, bad_alloc, which becomes
// E_OUTOFMEMORY, and a thrown int, which is no std::exception and becomes E_FAIL.
TEST(ComGuardTest, AFailedCallLeavesItsOutParametersEmptyAndHoldsNothing) {
    const struct {
        const char* name;
        std::function<HRESULT()> end; // how the call ends after it has filled its outs
        HRESULT hr;
    } ends[] = {
        {"failing", [] { return E_INVALIDARG; }, E_INVALIDARG},
        {"out of memory", []() -> HRESULT { throw std::bad_alloc(); }, E_OUTOFMEMORY},
        {"raising", []() -> HRESULT { throw 7; }, E_FAIL},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        TCounted counted;
        BSTR text = nullptr;
        // Left without VariantInit, as an out-parameter may arrive: the guard cannot free what it
        // finds on entry.
        VARIANT variant;
        IUnknown* object = nullptr;
        long number = 5;
        const HRESULT hr = ComGuard(
            [&] {
                text = SysAllocString(L"名前");
                variant.vt = VT_BSTR;
                variant.bstrVal = SysAllocString(L"値");
                // Raises the count from 1 to 2 for the pointer handed out; the guard has to
                // release it for the count to be 1 again.
                counted.AddRef();
                object = &counted;
                number = 9;
                return e.end();
            },
            &text, &variant, &object, &number);
        EXPECT_EQ(hr, e.hr);
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(variant.vt, VT_EMPTY);
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(counted.refs, 1u);
        EXPECT_EQ(number, 0);
    }
}

TEST(ComGuardTest, AMissingOutParameterIsRefusedBeforeTheCallRuns) {
    bool ran = false;
    long number = 5;
    EXPECT_EQ(ComGuard(
                  [&] {
                      ran = true;
                      return S_OK;
                  },
                  &number, static_cast<BSTR*>(nullptr)),
              E_POINTER);
    EXPECT_FALSE(ran);
    // Still 5, not 0: all the pointers are checked before any value is written, even those ahead
    // of the null one.
    EXPECT_EQ(number, 5);
}
} // namespace
