// The two routines that move ticks between the catalogue tables and the selection
// dialog's check list.
#include "catalogue/CityCalc.h"
#include "catalogue/CityForm.h"
#include "forms/controls/CheckListBox.h"
#include "runtime/CheckedInt.h"

namespace CityCalc {
void ShowCities(int32_t k) {
    TCheckListBox& list = *CityForm->CheckListBox1;
    const int64_t first = Prefs[k].FirstCity;
    const TListUpdate update(list);
    list.Clear();
    const int64_t last = static_cast<int64_t>(Prefs[CheckedAdd(k, 1)].FirstCity) - 1;
    for (int64_t i = first; i <= last; ++i) {
        const std::wstring& name = CityNames[i]; // a row outside the table fails before it is shown
        const bool selected = Cities[i].Selected == 1;
        list.SetChecked(list.Add(name), selected);
    }
}

void StoreChecks(int32_t k) {
    const TCheckListBox& list = *CityForm->CheckListBox1;
    const int64_t first = Prefs[k].FirstCity;
    for (int j = 0; j < list.Count(); ++j)
        Cities[first + j].Selected = list.Checked(j) ? 1 : 0;
}
} // namespace CityCalc
