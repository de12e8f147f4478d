#pragma once
// How well two colours tell apart: the ratio of their relative luminances, each lightened
// by 0.05, from 1 (the same) to 21 (black and white). Text is readable from 4.5 on.
// Pure arithmetic: no windows.h.
#include <cstdint>

constexpr double ReadableContrast = 4.5;

// Colours as 0x00BBGGRR, the system's order.
double ContrastRatio(uint32_t first, uint32_t second);
