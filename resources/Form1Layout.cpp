/*
 * Describes a window as constant data: a table of control rows, and a form record that refers to
 * that table and adds the window's own settings. Parents, pictures and event handlers are given as
 * text, so the compiler does not notice a misspelt or renamed one.
 */
#include "resources/Form1Layout.h"

#include "forms/ModalResult.h"
#include "forms/SaveDialog.h"

namespace {
// The rows store the addresses of these fonts, so the fonts have static storage and stand ahead of
// the table.
const TFontSpec WindowFont{L"ＭＳ Ｐゴシック", 12, SHIFTJIS_CHARSET, clWindowText};
const TFontSpec NoticeFont{L"HGPｺﾞｼｯｸM", 12, SHIFTJIS_CHARSET, clBlack};
const TFontSpec ManualFont{L"Calibri", 11, ANSI_CHARSET, clWindowText};

// The busy notice.
const wchar_t* const Memo1Lines[] = {
    L"",
    L"",
    L"",
    L"                ただ今計算中です。",
    L"",
    L"      終了するまで、 しばらくお待ちください。",
};

// TabOrder is independent of the row order: Button4 has 0 although its row comes after the other
// buttons. Memo1 spans 113 to 224 vertically and so overlaps the first three buttons. The right
// edges of the buttons agree at 368, from 56 + 312 and 293 + 75, so a change of width needs both
// sums checked.
const TLayoutRow Form1Rows[] = {
    {.Name = L"Image1", .Kind = L"TImage", .Left = 16, .Top = 12, .Width = 390, .Height = 40,
     .Picture = L"TITLEBANNER", .Transparent = true, .AutoSize = true},
    {.Name = L"Image3", .Kind = L"TImage", .Left = 24, .Top = 274, .Width = 120, .Height = 43,
     .Picture = L"ORGLOGO", .Stretch = true},
    {.Name = L"Image2", .Kind = L"TImage", .Left = 168, .Top = 274, .Width = 230, .Height = 43,
     .Picture = L"FIRMLOGO", .Stretch = true},
    {.Name = L"GroupBox1", .Kind = L"TGroupBox", .Left = 34, .Top = 68, .Width = 355, .Height = 52,
     .Color = clMenuBar, .TabOrder = 2},
    {.Name = L"Label3", .Kind = L"TLabel", .Parent = L"GroupBox1", .Left = 3, .Top = 3,
     .Width = 338, .Height = 36,
     .Caption = L"このシステムは、2010年時点のデータを用いたBrisantaを地方公共団体等で独自に"
                L"実施していただくためのものです。必要な作業ボタンをクリックしてください。",
     .Font = &NoticeFont, .WordWrap = true},
    {.Name = L"Button1", .Kind = L"TButton", .Left = 56, .Top = 126, .Width = 312, .Height = 48,
     .Caption = L"Brisantaファイルの作成", .Font = &WindowFont, .TabOrder = 3,
     .OnClick = L"Button1Click"},
    {.Name = L"Button2", .Kind = L"TButton", .Left = 56, .Top = 180, .Width = 312, .Height = 25,
     .Caption = L"手引書 基本編 （操作マニュアル） (PDF) のダウンロード", .Font = &ManualFont,
     .TabOrder = 1, .OnClick = L"Button2Click"},
    {.Name = L"Button3", .Kind = L"TButton", .Left = 56, .Top = 208, .Width = 312, .Height = 25,
     .Caption = L"手引書 詳細編 （副読本） (PDF) のダウンロード", .Font = &ManualFont,
     .TabOrder = 5, .OnClick = L"Button3Click"},
    {.Name = L"Button4", .Kind = L"TButton", .Left = 293, .Top = 239, .Width = 75, .Height = 25,
     .Caption = L"終了", .TabOrder = 0, .OnClick = L"Button4Click"},
    {.Name = L"Memo1", .Kind = L"TMemo", .Left = 93, .Top = 113, .Width = 242, .Height = 111,
     .TabOrder = 4, .Lines = Memo1Lines, .WordWrap = true},
    {.Name = L"SaveDialog1", .Kind = L"TSaveDialog", .Options = ofHideReadOnly | ofNoNetworkButton},
};
} // namespace

// The client area has to contain the rows' rectangles: the furthest right edge is Image1's, 16 +
// 390 = 406 of 418, and the lowest is that of the two logos, 274 + 43 = 317 of 321.
const TFormLayout Form1Layout{
    .ClassName = L"TForm1",
    .Caption = L"Oskavel Brisantaシステム (2010年版)",
    .ClientWidth = 418,
    .ClientHeight = 321,
    .BorderStyle = TFormBorderStyle::Single,
    .BorderIcons = biSystemMenu,
    .Position = TPosition::ScreenCenter,
    .Color = clMenuBar,
    .Font = WindowFont,
    .Icon = L"MAINICON",
    .OnCreate = L"FormCreate",
    .OnCloseQuery = L"FormCloseQuery",
    .Controls = Form1Rows,
};
