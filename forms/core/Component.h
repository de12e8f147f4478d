#pragma once
// A named part of a form. The owner keeps its components and destroys them with itself.
#include <memory>
#include <string>
#include <vector>

#include "forms/core/Object.h"

struct TLayoutRow;

class TComponent : public TObject {
public:
    TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::wstring& Name() const { return name_; }
    void SetName(std::wstring name) { name_ = std::move(name); }
    virtual const wchar_t* ClassName() const = 0;

    // Takes the settings of its row in a layout table.
    virtual void ApplyLayout(const TLayoutRow& row);

    TComponent* FindComponent(const std::wstring& name) const;
    const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }

protected:
    TComponent* InsertComponent(std::unique_ptr<TComponent> component);

private:
    std::wstring name_;
    std::vector<std::unique_ptr<TComponent>> components_;
};
