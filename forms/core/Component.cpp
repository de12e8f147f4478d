/*
 * Stores a component's owned children and finds them by name.
 */
#include "forms/core/Component.h"

#include "forms/core/Layout.h"

void TComponent::ApplyLayout(const TLayoutRow& row) {
    name_ = row.Name;
}

TComponent* TComponent::FindComponent(const std::wstring& name) const {
    // Direct children only; of duplicate names the first inserted wins.
    for (const auto& c : components_)
        if (c->Name() == name) return c.get();
    return nullptr;
}

TComponent* TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
    components_.push_back(std::move(component));
    // Stays valid when the vector reallocates, as only the owning pointers move.
    return components_.back().get();
}
