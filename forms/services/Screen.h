#pragma once
// The screen cursor over every window of the program: while it is not crDefault, the
// toolkit's windows show it instead of their own.
#include <windows.h>

enum TCursor : int { crDefault = 0, crHourGlass = -11 };

class TScreen {
public:
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    HCURSOR CursorHandle() const;

private:
    TCursor cursor_ = crDefault;
};

extern TScreen* Screen;
