#pragma once
// Unit Main: the main window.
#include "forms/controls/Button.h"
#include "forms/controls/GroupBox.h"
#include "forms/controls/Image.h"
#include "forms/controls/Label.h"
#include "forms/controls/Memo.h"
#include "forms/core/Form.h"
#include "forms/dialogs/SaveDialog.h"
#include "handoff/RunLock.h"

class TForm1 : public TForm {
public:
    TForm1();

    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;
    TButton* Button4 = nullptr;
    TImage* Image1 = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image3 = nullptr;
    TSaveDialog* SaveDialog1 = nullptr;
    TMemo* Memo1 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TLabel* Label3 = nullptr;

    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void FormCreate(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);

    // A close asked for during the run, carried out once the run has finished.
    bool CloseRequested() const { return closeRequested_; }

private:
    // Where a run stands: a close asked for while the folder prompt or the save dialog
    // shows ends the run there; once the selection file is written, the run goes on to
    // its end and the close waits for it.
    enum class TRunPhase { Idle, Asking, Busy };

    // Steps of the run from the busy state on; the run's handler is Button1Click.
    // The lock is let go once the workbook is stored back, so that another window of the
    // folder can run while this one reports.
    void RunWorkbookBusy(Main::TRunLock& lock);
    // The busy notice, the four buttons and the screen cursor.
    void SetBusy(bool busy);
    // A close or a session end has called the run off before anything was written.
    bool CalledOff() const;

    TRunPhase phase_ = TRunPhase::Idle;
    bool closeRequested_ = false;
};

namespace Main {
extern TForm1* Form1;
}
