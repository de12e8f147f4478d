// The check list box's accessible object outlives what it stands for.
#include <gtest/gtest.h>

#include <oleacc.h>

#include "forms/core/Application.h"
#include "runtime/ComPtr.h"
#include "runtime/ComScopeWin32.h"
#include "tests/unit/forms/ListForm.h"

namespace {
// A screen reader may hold the list's object as long as it likes: once the window is gone,
// or the whole form with the list, the object answers that it is no longer connected
// instead of reaching the list.
TEST(CheckListBoxAccessibleTest, AnObjectHeldPastItsListAnswersNotConnected) {
    const TComScope com;
    ASSERT_TRUE(SUCCEEDED(com.Result()));
    VARIANT first;
    VariantInit(&first);
    first.vt = VT_I4;
    first.lVal = 1;
    for (const bool wholeForm : {false, true}) {
        SCOPED_TRACE(wholeForm);
        TComPtr<IAccessible> object;
        {
            TApplication app;
            app.Initialize();
            TListForm* form = nullptr;
            app.CreateForm(form);
            form->List->Add(L"札幌市");
            ASSERT_EQ(AccessibleObjectFromWindow(
                          form->List->Handle(), static_cast<DWORD>(OBJID_CLIENT),
                          __uuidof(IAccessible), reinterpret_cast<void**>(object.put())),
                      S_OK);
            BSTR name = nullptr;
            EXPECT_EQ(object->get_accName(first, &name), S_OK);
            EXPECT_STREQ(name, L"札幌市");
            SysFreeString(name);
            if (!wholeForm) DestroyWindow(form->List->Handle());
        }
        BSTR name = nullptr;
        long count = -1;
        EXPECT_EQ(object->get_accName(first, &name), CO_E_OBJNOTCONNECTED);
        EXPECT_EQ(object->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
        EXPECT_EQ(object->accDoDefaultAction(first), CO_E_OBJNOTCONNECTED);
    }
}
} // namespace
