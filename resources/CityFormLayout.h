#pragma once
// The municipality selection dialog's layout.
#include "forms/core/Layout.h"

extern const TFormLayout CityFormLayout;
