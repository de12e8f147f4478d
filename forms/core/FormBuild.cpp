// A form built from its layout table: the components it declared, the handlers named in
// the table, then OnCreate.
#include <cwchar>
#include <set>

#include "forms/core/Application.h"
#include "forms/core/Form.h"
#include "forms/services/ErrorGuard.h"
#include "runtime/Exception.h"

namespace {
Exception UnknownHandler(const std::wstring& name) {
    return Exception(L"レイアウトが指定した処理 " + name + L" がありません。");
}
} // namespace

void TForm::Build() {
    RegisterOwnClass(layout_.ClassName);
    SetCaption(layout_.Caption ? layout_.Caption : L"");
    SetFont(TFont(layout_.Font));
    SetColor(layout_.Color);
    const SIZE size = LayOutFrame(InitialDpi(), OwnerMonitor());
    SetBounds(Left(), Top(), size.cx, size.cy);

    std::set<std::wstring> built;
    for (const TLayoutRow& row : layout_.Controls) {
        BuildComponent(row);
        built.insert(row.Name);
    }
    for (const auto& component : Components())
        if (!built.count(component->Name()))
            throw Exception(L"部品 " + component->Name() + L" がレイアウトにありません。");

    // Every handler the form offers is named somewhere in its layout, and the other way round.
    std::set<std::wstring> named;
    for (const TLayoutRow& row : layout_.Controls)
        if (row.OnClick) named.insert(row.OnClick);
    for (const wchar_t* name : {layout_.OnCreate, layout_.OnActivate, layout_.OnCloseQuery})
        if (name) named.insert(name);
    auto check = [&](const auto& handlers) {
        for (const auto& [name, handler] : handlers)
            if (!named.count(name))
                throw Exception(L"処理 " + name +
                                L" はレイアウトのどこにも割り当てられていません。");
    };
    check(notifyHandlers_);
    check(closeQueryHandlers_);

    if (layout_.OnCreate) OnCreate = NotifyHandler(layout_.OnCreate);
    if (layout_.OnActivate) OnActivate = NotifyHandler(layout_.OnActivate);
    if (layout_.OnCloseQuery) {
        const auto found = closeQueryHandlers_.find(layout_.OnCloseQuery);
        if (found == closeQueryHandlers_.end()) throw UnknownHandler(layout_.OnCloseQuery);
        OnCloseQuery = found->second;
    }
    if (OnCreate) Guard([this] { OnCreate(this); });
    // The main window is made with its form, after the creation handler has had its say on
    // what shows; the other forms make theirs when first shown.
    if (this == Application->MainForm()) HandleNeeded();
}

void TForm::BuildComponent(const TLayoutRow& row) {
    TComponent* component = FindComponent(row.Name);
    if (!component)
        throw Exception(L"レイアウトの部品 " + std::wstring(row.Name) +
                        L" がフォームに宣言されていません。");
    if (std::wcscmp(component->ClassName(), row.Kind) != 0)
        throw Exception(L"部品 " + std::wstring(row.Name) + L" の種類がレイアウトと異なります。");
    auto* control = dynamic_cast<TControl*>(component);
    if (!control) {
        component->ApplyLayout(row);
        return;
    }
    TWinControl* parent = this;
    if (row.Parent) {
        parent = dynamic_cast<TWinControl*>(FindComponent(row.Parent));
        if (!parent)
            throw Exception(L"レイアウトが指定した親の部品 " + std::wstring(row.Parent) +
                            L" がありません。");
    }
    control->SetParent(parent);
    control->ApplyLayout(row);
    if (row.OnClick) control->OnClick = NotifyHandler(row.OnClick);
}

TNotifyEvent TForm::NotifyHandler(const wchar_t* name) const {
    const auto found = notifyHandlers_.find(name);
    if (found == notifyHandlers_.end()) throw UnknownHandler(name);
    return found->second;
}
