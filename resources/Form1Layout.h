#pragma once
// The main window's layout.
#include "forms/core/Layout.h"

extern const TFormLayout Form1Layout;
