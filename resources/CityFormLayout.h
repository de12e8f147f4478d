#pragma once
// The municipality selection dialog's layout.
#include "forms/Layout.h"

extern const TFormLayout CityFormLayout;
