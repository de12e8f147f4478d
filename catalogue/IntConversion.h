#pragma once
// Converts a catalogue field to a signed 32-bit integer without ever failing:
// leading spaces, an optional sign, "$", "x", "X", "0x" or "0X" for hexadecimal. A field that
// ends right after its digits gives its signed value; otherwise the digits read before the
// first character that cannot continue the number give the value without its sign
// (12a and -12a give 12; abc, a lone sign and an empty field give 0).
//
// A number outside the signed 32-bit range: the digit that would take the value past
// -2147483648..2147483647 is treated as a character that cannot continue the number, so the
// digits before it give the value without its sign (2147483648 gives 214748364, and
// -2147483649 gives 214748364; -2147483648 followed by another character, whose value
// without its sign does not fit, gives 214748364 as well).
#include <cstdint>
#include <string_view>

int32_t FieldToInt(std::wstring_view s);
