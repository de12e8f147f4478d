#pragma once
// Unit CityCalc: the municipality selection dialog. The user picks a region, a prefecture
// and its municipalities and names the study region; every tick is kept in the catalogue
// tables (Cities[i].Selected), never in the dialog.
#include <array>

#include "forms/controls/BitBtn.h"
#include "forms/controls/Button.h"
#include "forms/controls/CheckListBox.h"
#include "forms/controls/Edit.h"
#include "forms/controls/GroupBox.h"
#include "forms/controls/Label.h"
#include "forms/controls/Memo.h"
#include "forms/controls/Panel.h"
#include "forms/controls/RadioButton.h"
#include "forms/controls/RadioGroup.h"
#include "forms/core/Form.h"

class TCityForm : public TForm {
public:
    TCityForm();

    TRadioGroup* RadioGroup1 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;
    TLabel* Label12 = nullptr;
    TEdit* Edit1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;
    TRadioButton* RadioButton1 = nullptr;
    TRadioButton* RadioButton2 = nullptr;
    TRadioButton* RadioButton3 = nullptr;
    TRadioButton* RadioButton4 = nullptr;
    TRadioButton* RadioButton5 = nullptr;
    TRadioButton* RadioButton6 = nullptr;
    TRadioButton* RadioButton7 = nullptr;
    TRadioButton* RadioButton8 = nullptr;
    TRadioButton* RadioButton9 = nullptr;
    TRadioButton* RadioButton10 = nullptr;
    TRadioButton* RadioButton11 = nullptr;
    TPanel* Panel1 = nullptr;
    TCheckListBox* CheckListBox1 = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TMemo* Memo1 = nullptr;
    TEdit* Edit2 = nullptr;
    TEdit* Edit3 = nullptr;
    TEdit* Edit4 = nullptr;

    void FormActivate(TObject* Sender);
    void RadioButtonClick(TObject* Sender);
    void RadioGroup1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void CheckListBox1Click(TObject* Sender);
    void BitBtn2Click(TObject* Sender);

private:
    // The prefecture button named "RadioButton" followed by n is PrefButtons[n - 1].
    static constexpr int PrefButtonCount = 11;
    std::array<TRadioButton*, PrefButtonCount> PrefButtons() const;
    void HidePrefButtons();
    // Enables or disables everything but キャンセル, moving the focus out of the way.
    void OfferChoice(bool offer);
};

namespace CityCalc {
extern TCityForm* CityForm;
}
