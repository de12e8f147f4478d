#include "app/Form1.h"
#include "catalogue/CityForm.h"

// The rest of the analysis run is built on its own; until then the run ends after the
// selection dialog.
void TForm1::Button1Click(TObject*) {
    CityCalc::CityForm->ShowModal();
}
