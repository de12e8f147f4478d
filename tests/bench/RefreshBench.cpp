// The selection dialog's refresh (CheckListBox1Click) with every row of a full catalogue
// ticked, against the least work that gives the same memo: the names joined with TABs
// into one reserved string, set as the memo's text once.
#include <windows.h>

#include <string>

#include "catalogue/CityCalc.h"
#include "catalogue/CityForm.h"
#include "catalogue/MainVars.h"
#include "forms/core/Application.h"
#include "tests/bench/Bench.h"
#include "tests/support/TempFolder.h"

namespace {
// 1,900 rows in prefectures of 40, names of a typical length (札幌市中央区 and a number).
std::string FullCatalogue() {
    const std::string city = "\x8E\x44\x96\x79\x8E\x73\x92\x86\x89\x9B\x8B\xE6";
    std::string bytes = "pref,no,city,code,a,b,v1,v2,v3,v4,region\r\n";
    for (int i = 1; i <= MaxCities; ++i) {
        const int p = (i - 1) / 40 + 1;
        const std::string pref = std::to_string(p);
        bytes.append("P").append(pref).append(",").append(pref).append(",").append(city);
        bytes.append(std::to_string(i)).append(",").append(std::to_string(1000 + i));
        bytes.append(",,,1,2,3,4,").append(std::to_string((p - 1) % 7 + 1)).append("\r\n");
    }
    return bytes;
}

BenchResult Run() {
    using namespace CityCalc;
    TempFolder folder;
    folder.Write(L"System\\CityList.csv", FullCatalogue());
    Main::AppDir = folder.Path();
    TApplication app;
    app.Initialize();
    app.CreateForm(CityForm);
    TCityForm& form = *CityForm;
    form.Show();
    app.ProcessMessages();
    for (int i = 1; i <= Main::CityCount; ++i)
        Cities[i].Selected = 1;
    for (int j = 0; j < form.CheckListBox1->Count(); ++j)
        form.CheckListBox1->SetChecked(j, true);

    // Under Wine the memo's word wrap of the whole text takes seconds, the floor's as much:
    // a few rounds give a steady median.
    constexpr int Rounds = 5;
    size_t length = 0;
    for (int i = 1; i <= Main::CityCount; ++i)
        length += CityNames[i].size() + 1;
    const BenchResult result = Measure(
        Rounds, [&] { form.CheckListBox1Click(&form); },
        [&] {
            std::wstring s;
            s.reserve(length);
            for (int i = 1; i <= Main::CityCount; ++i) {
                if (i > 1) s += L'\t';
                s += CityNames[i];
            }
            SetWindowTextW(form.Memo1->Handle(), s.c_str());
        });
    form.Hide();
    return result;
}

const RegisterBench registration("Refresh (1,900 rows ticked)", Run);
} // namespace
