/*
 * Defines the shared variables, which start out empty or zero.
 */
#include "catalogue/MainVars.h"

namespace Main {
std::wstring AppDir;
std::wstring SystemDir;
std::wstring WorkDir;
std::wstring SelectionPath;
int32_t CityCount = 0;
} // namespace Main
