#pragma once
// The main window's layout.
#include "forms/Layout.h"

extern const TFormLayout Form1Layout;
