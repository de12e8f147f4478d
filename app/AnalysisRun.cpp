#include "app/Form1.h"

// The analysis run is built on its own; until then the run button does nothing.
void TForm1::Button1Click(TObject*) {}
