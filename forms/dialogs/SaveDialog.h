#pragma once
// The system's save-file dialog as a component of a form.
#include <cstdint>
#include <string>

#include "forms/core/Component.h"

class TSaveDialog : public TComponent {
public:
    const wchar_t* ClassName() const override { return L"TSaveDialog"; }
    void ApplyLayout(const TLayoutRow& row) override;

    const std::wstring& Title() const { return title_; }
    void SetTitle(const std::wstring& title) { title_ = title; }
    // Before Execute the proposed name; after a confirmed Execute the chosen full path.
    const std::wstring& FileName() const { return fileName_; }
    void SetFileName(const std::wstring& name) { fileName_ = name; }
    // Pairs of display text and pattern, all separated by "|".
    const std::wstring& Filter() const { return filter_; }
    void SetFilter(const std::wstring& filter) { filter_ = filter; }
    uint32_t Options() const { return options_; }

    // Shows the dialog modally; false when the user cancels.
    bool Execute();

private:
    std::wstring title_;
    std::wstring fileName_;
    std::wstring filter_;
    uint32_t options_ = 0;
};
