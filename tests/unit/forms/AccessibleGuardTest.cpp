// An accessible object answers a screen reader with HRESULTs whatever its control's code
// raises, and once its control is gone: no error crosses into the client, and no failed
// call leaves anything in its out-parameters.
#include <gtest/gtest.h>

#include <oleacc.h>

#include <functional>
#include <new>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "forms/core/Accessible.h"
#include "forms/core/Application.h"
#include "runtime/ComPtr.h"
#include "runtime/ComScopeWin32.h"
#include "runtime/Exception.h"
#include "tests/unit/forms/ListForm.h"

namespace {
// An object whose facts fail with `factFault`, and whose default action, offered when the
// facts do not fail, fails with `actionFault`.
class TFaultyAccessible : public TAccessible {
public:
    TFaultyAccessible(TWinControl& control, std::function<void()> factFault,
                      std::function<void()> actionFault = {})
        : TAccessible(control), factFault_(std::move(factFault)),
          actionFault_(std::move(actionFault)) {}

protected:
    long ItemCount() const override { return Fact(0L); }
    std::wstring Name(long) const override { return Fact(std::wstring()); }
    long Role(long) const override { return Fact(ROLE_SYSTEM_LIST); }
    long ItemAt(POINT) const override { return Fact(1L); }
    long FocusedItem() const override { return Fact(1L); }
    std::wstring DefaultAction(long) const override { return Fact(std::wstring(L"押す")); }
    void DoDefaultAction(long) override {
        if (actionFault_) actionFault_();
    }

private:
    template <class T> T Fact(T value) const {
        if (factFault_) factFault_();
        return value;
    }
    std::function<void()> factFault_;
    std::function<void()> actionFault_;
};

// What a careless caller leaves in an out-parameter: a call that reads or frees it crashes.
template <class T> T Garbage() {
    if constexpr (std::is_same_v<T, VARIANT>) {
        VARIANT v;
        v.vt = VT_BSTR;
        v.bstrVal = reinterpret_cast<BSTR>(0x10);
        return v;
    } else if constexpr (std::is_pointer_v<T>) {
        return reinterpret_cast<T>(0x10);
    } else {
        return T{77};
    }
}

bool IsEmpty(const VARIANT& v) {
    return v.vt == VT_EMPTY;
}
template <class T> bool IsEmpty(const T& value) {
    return value == T{};
}

void Free(VARIANT& v) {
    VariantClear(&v);
}
void Free(BSTR& text) {
    SysFreeString(text);
}
template <class T> void Free(T& value) {
    if constexpr (std::is_pointer_v<T>) {
        if (value) value->Release();
    }
}

struct TAnswer {
    HRESULT hr;
    bool emptied; // every out-parameter is empty
};

// Calls `call` with fresh out-parameters of types T... filled with garbage.
template <class... T, class F> TAnswer With(F&& call) {
    std::tuple<T...> outs{Garbage<T>()...};
    const HRESULT hr = std::apply([&](T&... out) { return call(&out...); }, outs);
    const bool emptied = std::apply([](const T&... out) { return (IsEmpty(out) && ...); }, outs);
    if (SUCCEEDED(hr)) std::apply([](T&... out) { (Free(out), ...); }, outs);
    return {hr, emptied};
}

VARIANT Self() {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

// Stands for the HRESULT of the fault under test.
constexpr HRESULT Fault = 0x7FFF0001;

struct TCall {
    const char* name;
    std::function<TAnswer(IAccessible&)> call;
    HRESULT whenRaising;     // while the object's facts raise
    HRESULT whenUnconnected; // once the object is cut off from its control
};

std::vector<TCall> Calls(POINT inside) {
    return {
        // IDispatch offers nothing, whatever the object's state.
        {"GetTypeInfoCount",
         [](IAccessible& a) { return With<UINT>([&](UINT* n) { return a.GetTypeInfoCount(n); }); },
         S_OK, S_OK},
        {"GetTypeInfo",
         [](IAccessible& a) {
             return With<ITypeInfo*>([&](ITypeInfo** i) { return a.GetTypeInfo(0, 0, i); });
         },
         E_NOTIMPL, E_NOTIMPL},
        {"GetIDsOfNames",
         [](IAccessible& a) {
             wchar_t name[] = L"accName";
             LPOLESTR names[] = {name};
             DISPID id = 0;
             return TAnswer{a.GetIDsOfNames(IID_NULL, names, 1, 0, &id), true};
         },
         E_NOTIMPL, E_NOTIMPL},
        {"Invoke",
         [](IAccessible& a) {
             DISPPARAMS none{};
             return TAnswer{a.Invoke(DISPID_ACC_NAME, IID_NULL, 0, DISPATCH_PROPERTYGET, &none,
                                     nullptr, nullptr, nullptr),
                            true};
         },
         E_NOTIMPL, E_NOTIMPL},
        // The parent is the system's object of the control's window: nothing of ours runs.
        {"get_accParent",
         [](IAccessible& a) {
             return With<IDispatch*>([&](IDispatch** p) { return a.get_accParent(p); });
         },
         S_OK, CO_E_OBJNOTCONNECTED},
        {"get_accChildCount",
         [](IAccessible& a) { return With<long>([&](long* n) { return a.get_accChildCount(n); }); },
         Fault, CO_E_OBJNOTCONNECTED},
        {"get_accChild",
         [](IAccessible& a) {
             return With<IDispatch*>([&](IDispatch** c) { return a.get_accChild(Self(), c); });
         },
         Fault, CO_E_OBJNOTCONNECTED},
        {"get_accName",
         [](IAccessible& a) {
             return With<BSTR>([&](BSTR* s) { return a.get_accName(Self(), s); });
         },
         Fault, CO_E_OBJNOTCONNECTED},
        {"get_accValue",
         [](IAccessible& a) {
             return With<BSTR>([&](BSTR* s) { return a.get_accValue(Self(), s); });
         },
         Fault, CO_E_OBJNOTCONNECTED},
        {"get_accDescription",
         [](IAccessible& a) {
             return With<BSTR>([&](BSTR* s) { return a.get_accDescription(Self(), s); });
         },
         Fault, CO_E_OBJNOTCONNECTED},
        {"get_accRole",
         [](IAccessible& a) {
             return With<VARIANT>([&](VARIANT* v) { return a.get_accRole(Self(), v); });
         },
         Fault, CO_E_OBJNOTCONNECTED},
        {"get_accState",
         [](IAccessible& a) {
             return With<VARIANT>([&](VARIANT* v) { return a.get_accState(Self(), v); });
         },
         Fault, CO_E_OBJNOTCONNECTED},
        {"get_accHelp",
         [](IAccessible& a) {
             return With<BSTR>([&](BSTR* s) { return a.get_accHelp(Self(), s); });
         },
         Fault, CO_E_OBJNOTCONNECTED},
        {"get_accHelpTopic",
         [](IAccessible& a) {
             return With<BSTR, long>(
                 [&](BSTR* file, long* topic) { return a.get_accHelpTopic(file, Self(), topic); });
         },
         Fault, CO_E_OBJNOTCONNECTED},
        {"get_accKeyboardShortcut",
         [](IAccessible& a) {
             return With<BSTR>([&](BSTR* s) { return a.get_accKeyboardShortcut(Self(), s); });
         },
         Fault, CO_E_OBJNOTCONNECTED},
        {"get_accFocus",
         [](IAccessible& a) {
             return With<VARIANT>([&](VARIANT* v) { return a.get_accFocus(v); });
         },
         Fault, CO_E_OBJNOTCONNECTED},
        {"get_accSelection",
         [](IAccessible& a) {
             return With<VARIANT>([&](VARIANT* v) { return a.get_accSelection(v); });
         },
         Fault, CO_E_OBJNOTCONNECTED},
        {"get_accDefaultAction",
         [](IAccessible& a) {
             return With<BSTR>([&](BSTR* s) { return a.get_accDefaultAction(Self(), s); });
         },
         Fault, CO_E_OBJNOTCONNECTED},
        {"accLocation",
         [](IAccessible& a) {
             return With<long, long, long, long>([&](long* l, long* t, long* w, long* h) {
                 return a.accLocation(l, t, w, h, Self());
             });
         },
         Fault, CO_E_OBJNOTCONNECTED},
        {"accHitTest",
         [inside](IAccessible& a) {
             return With<VARIANT>([&](VARIANT* v) { return a.accHitTest(inside.x, inside.y, v); });
         },
         Fault, CO_E_OBJNOTCONNECTED},
        {"accNavigate",
         [](IAccessible& a) {
             return With<VARIANT>(
                 [&](VARIANT* v) { return a.accNavigate(NAVDIR_FIRSTCHILD, Self(), v); });
         },
         Fault, CO_E_OBJNOTCONNECTED},
        {"accSelect",
         [](IAccessible& a) {
             return TAnswer{a.accSelect(SELFLAG_TAKEFOCUS, Self()), true};
         },
         Fault, CO_E_OBJNOTCONNECTED},
        {"accDoDefaultAction",
         [](IAccessible& a) {
             return TAnswer{a.accDoDefaultAction(Self()), true};
         },
         Fault, CO_E_OBJNOTCONNECTED},
        // Nothing can be set; once cut off, the object says so first.
        {"put_accName",
         [](IAccessible& a) {
             wchar_t text[] = L"x";
             return TAnswer{a.put_accName(Self(), text), true};
         },
         E_NOTIMPL, CO_E_OBJNOTCONNECTED},
        {"put_accValue",
         [](IAccessible& a) {
             wchar_t text[] = L"x";
             return TAnswer{a.put_accValue(Self(), text), true};
         },
         E_NOTIMPL, CO_E_OBJNOTCONNECTED},
    };
}

class AccessibleGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(com_.Result()));
        app_.Initialize();
        app_.OnException = [this](const Exception& e) { reported_.push_back(e.Message()); };
        app_.CreateForm(form_);
        form_->List->Add(L"札幌市");
        form_->Show();
        // get_accFocus asks for the focused item only while the control has the focus.
        form_->List->SetFocus();
        ASSERT_EQ(GetFocus(), form_->List->Handle());
    }

    POINT Inside() const {
        RECT r;
        GetWindowRect(form_->List->Handle(), &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    TApplication app_;
    TListForm* form_ = nullptr;
    std::vector<std::wstring> reported_;
    // Given back before the application and its windows go.
    const TComScope com_;
};

TEST_F(AccessibleGuardTest, EveryCallAnswersAFailureWhenTheFactsRaiseOrTheControlIsGone) {
    const struct {
        const char* name;
        std::function<void()> fault; // empty: the object is cut off from its control instead
        HRESULT hr;
    } faults[] = {
        {"no memory", [] { throw std::bad_alloc(); }, E_OUTOFMEMORY},
        {"the program's error", [] { throw EListError(3); }, E_FAIL},
        {"a foreign error", [] { throw 7; }, E_FAIL},
        {"control gone", {}, CO_E_OBJNOTCONNECTED},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        auto* faulty = new TFaultyAccessible(*form_->List, f.fault);
        const TComPtr<IAccessible> object(faulty);
        if (!f.fault) faulty->Disconnect();
        for (const TCall& c : Calls(Inside())) {
            SCOPED_TRACE(c.name);
            const HRESULT expected = f.fault ? c.whenRaising : c.whenUnconnected;
            const TAnswer answer = c.call(*object.get());
            EXPECT_EQ(answer.hr, expected == Fault ? f.hr : expected);
            if (FAILED(answer.hr)) {
                EXPECT_TRUE(answer.emptied);
            }
        }
    }
    // The object's own failures are the client's to handle; none reaches the error report.
    EXPECT_TRUE(reported_.empty());
}

// The default action runs the program's own code, whose errors the user sees as a click's.
TEST_F(AccessibleGuardTest, AFailingDefaultActionIsReportedAndAnswersAFailure) {
    const struct {
        std::function<void()> fault;
        std::wstring reported;
    } cases[] = {
        {[] { throw EListError(3); }, L"リストのインデックスが範囲を超えています (3)"},
        {[] { throw 7; }, ForeignErrorMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.reported));
        reported_.clear();
        const TComPtr<IAccessible> object(new TFaultyAccessible(*form_->List, {}, c.fault));
        EXPECT_EQ(object->accDoDefaultAction(Self()), E_FAIL);
        EXPECT_EQ(reported_, std::vector<std::wstring>{c.reported});
    }
}

// COM's rules hold whatever the control does: the object is one object behind its three
// interfaces, refuses others with nothing given back, and counts its references.
TEST_F(AccessibleGuardTest, TheObjectKeepsItsIdentityAndCountWhenItsFactsRaiseOrItIsCutOff) {
    for (const bool cutOff : {false, true}) {
        SCOPED_TRACE(cutOff);
        auto* faulty = new TFaultyAccessible(*form_->List, [] { throw std::bad_alloc(); });
        const TComPtr<IAccessible> object(faulty);
        if (cutOff) faulty->Disconnect();
        const TComPtr<IUnknown> identity = object.query<IUnknown>();
        ASSERT_TRUE(identity);
        EXPECT_EQ(object.query<IDispatch>().query<IUnknown>().get(), identity.get());
        EXPECT_EQ(object.query<IAccessible>().get(), object.get());

        TComPtr<IEnumVARIANT> other;
        EXPECT_EQ(
            object->QueryInterface(__uuidof(IEnumVARIANT), reinterpret_cast<void**>(other.put())),
            E_NOINTERFACE);
        EXPECT_FALSE(other);
        EXPECT_EQ(object->QueryInterface(__uuidof(IAccessible), nullptr), E_POINTER);

        // Held here and by `identity`.
        EXPECT_EQ(object->AddRef(), 3u);
        EXPECT_EQ(object->Release(), 2u);
    }
}
} // namespace
