#pragma once
// Window layouts as data. A form's layout gives the form's own properties and one row
// per component, in creation order (a parent's row comes before its children's, and a
// later sibling lies in front of an earlier one). Positions and sizes are 96-DPI pixels
// within the parent's client area. Each control reads the fields that concern it; the
// rest keep their defaults, so a table names only what differs.
#include <cstdint>
#include <span>

#include "forms/graphics/Color.h"
#include "forms/graphics/Font.h"

enum class TScrollStyle { None, Vertical };
enum class TBevelCut { None, Lowered, Raised };
enum class TFormBorderStyle { Single, Dialog };
enum class TFormStyle { Normal, StayOnTop };
enum class TPosition { Designed, ScreenCenter };

// Title-bar buttons of a form.
constexpr uint32_t biSystemMenu = 1;
constexpr uint32_t biMinimize = 2;
constexpr uint32_t biMaximize = 4;

// Option bits of a save dialog.
constexpr uint32_t ofHideReadOnly = 1;
constexpr uint32_t ofNoNetworkButton = 2;
constexpr uint32_t ofOverwritePrompt = 4;
constexpr uint32_t ofFileMustExist = 8;

struct TLayoutRow {
    const wchar_t* Name = nullptr;
    const wchar_t* Kind = nullptr;   // the class name, e.g. L"TButton"
    const wchar_t* Parent = nullptr; // nullptr: the form itself
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    const wchar_t* Caption = nullptr; // caption or text
    const TFontSpec* Font = nullptr;  // nullptr: the parent's font
    TColor Color = clDefault;         // clDefault: the kind's default (mostly the parent's)
    int32_t TabOrder = -1;            // position among the parent's children; -1: none
    bool Visible = true;
    bool Enabled = true;
    const wchar_t* OnClick = nullptr; // handler name, registered by the form

    // Text controls.
    std::span<const wchar_t* const> Lines = {}; // memo lines, list or group items
    bool WordWrap = false;
    bool ReadOnly = false;
    TScrollStyle ScrollBars = TScrollStyle::None;
    int32_t MaxLength = 0; // 0: no limit
    bool Borderless = false;
    bool WantTabs = false; // a memo keeps Tab for itself

    // Lists and groups.
    int32_t Columns = 1;
    int32_t ItemIndex = -1;
    int32_t ItemHeight = 0;
    bool Checked = false;

    // Labels: the control a label names, for a screen reader.
    const wchar_t* FocusControl = nullptr;

    // Panels.
    TBevelCut BevelInner = TBevelCut::None;
    TBevelCut BevelOuter = TBevelCut::None;

    // Pictures and glyphs: resource names.
    const wchar_t* Picture = nullptr;
    bool Stretch = false;
    bool Transparent = false;
    bool AutoSize = false;
    const wchar_t* Glyph = nullptr;

    // Buttons.
    int32_t ModalResult = 0;
    bool Default = false; // pressed by Enter when the focus is not on a button
    bool Cancel = false;  // pressed by Esc

    // Non-visual components (the save dialog's option bits).
    uint32_t Options = 0;
};

struct TFormLayout {
    const wchar_t* ClassName = nullptr; // also the window class name
    const wchar_t* Caption = nullptr;
    int32_t ClientWidth = 0;
    int32_t ClientHeight = 0;
    TFormBorderStyle BorderStyle = TFormBorderStyle::Single;
    uint32_t BorderIcons = biSystemMenu;
    TPosition Position = TPosition::ScreenCenter;
    TColor Color = clBtnFace;
    TFontSpec Font = {L"MS Shell Dlg", 11, DEFAULT_CHARSET};
    const wchar_t* Icon = nullptr; // icon resource name
    TFormStyle FormStyle = TFormStyle::Normal;
    const wchar_t* OnCreate = nullptr;
    const wchar_t* OnActivate = nullptr;
    const wchar_t* OnCloseQuery = nullptr;
    std::span<const TLayoutRow> Controls = {};
};
