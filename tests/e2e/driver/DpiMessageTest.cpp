// The display-scaling messages a monitor change brings, sent to the real windows: one that no
// display could send leaves a window as it was, a suggested rectangle that is no place for
// it gives way to the window's own size, the size asked for a DPI is the frame the window
// then takes, and the message of the window's own monitor brings back every pixel.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "forms/graphics/DpiScale.h"
#include "tests/e2e/driver/LayoutExpect.h"
#include "tests/e2e/driver/PlantedDll.h"
#include "tests/e2e/driver/Program.h"
#include "tests/e2e/driver/SelectionDialog.h"
#include "tests/support/Wait.h"
#include "tests/support/Windows.h"

using namespace e2e;

namespace {
constexpr UINT WmDpiChanged = 0x02E0;
constexpr UINT WmGetDpiScaledSize = 0x02E4;

// A block of the program's memory: a message sent from another process arrives with its
// pointer as it was sent, so what the pointer shows must lie in the program.
class ProgramMemory {
public:
    explicit ProgramMemory(HANDLE process)
        : process_(process), address_(VirtualAllocEx(process, nullptr, 4096,
                                                     MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {
        if (!address_) throw std::runtime_error("no memory in the program");
    }
    ~ProgramMemory() { VirtualFreeEx(process_, address_, 0, MEM_RELEASE); }
    ProgramMemory(const ProgramMemory&) = delete;
    ProgramMemory& operator=(const ProgramMemory&) = delete;

    template <class T> LPARAM Put(const T& value) {
        if (!WriteProcessMemory(process_, address_, &value, sizeof value, nullptr))
            throw std::runtime_error("cannot write the program's memory");
        return reinterpret_cast<LPARAM>(address_);
    }
    template <class T> T Get() const {
        T value{};
        if (!ReadProcessMemory(process_, address_, &value, sizeof value, nullptr))
            throw std::runtime_error("cannot read the program's memory");
        return value;
    }

private:
    HANDLE process_;
    void* address_;
};

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

RECT FrameOf(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return r;
}

// What a window shows: its frame and every pixel of it on the screen.
struct Shot {
    RECT frame;
    std::vector<COLORREF> pixels;
    bool operator==(const Shot& other) const {
        return EqualRect(&frame, &other.frame) && pixels == other.pixels;
    }
};

// Where two looks at a window differ: the frames, or the box around the pixels that changed.
std::string Difference(const Shot& now, const Shot& before) {
    if (!EqualRect(&now.frame, &before.frame))
        return "frame " + Text(now.frame) + ", was " + Text(before.frame);
    const long width = now.frame.right - now.frame.left;
    RECT box{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    size_t changed = 0;
    for (size_t i = 0; i < now.pixels.size() && i < before.pixels.size(); ++i)
        if (now.pixels[i] != before.pixels[i]) {
            const long x = static_cast<long>(i) % width, y = static_cast<long>(i) / width;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
            ++changed;
        }
    return std::to_string(changed) + " pixels changed within " + Text(box);
}

Shot Look(HWND window) {
    const RECT frame = FrameOf(window);
    return {frame, ScreenPixels(frame)};
}

// True once the window and every window in it have painted afresh and the thread has come
// back to its message loop, where what it painted goes to the screen.
bool Repainted(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    std::vector<HWND> windows = Descendants(window);
    windows.push_back(window);
    return std::all_of(windows.begin(), windows.end(), [](HWND w) { return InputHandled(w); }) &&
           Settled(window);
}

// The window painted to the end: two looks in a row, each after a fresh paint, agree. A window
// that has just come up can show the same unpainted pictures in two quick looks.
Shot Painted(HWND window) {
    Shot shot{};
    EXPECT_TRUE(WaitUntil(
        [&] {
            if (!Repainted(window)) return false;
            Shot again = Look(window);
            const bool same = again == shot;
            shot = std::move(again);
            return same;
        },
        15000));
    return shot;
}

// Where the pointer rests during the checks, off every window of the program. A window shown,
// moved or resized under a resting pointer is told of it some time later, and a button under
// it then lights up: with the pointer on the run button, after any message or before none.
constexpr POINT PointerRest{0, 0};

class DpiMessages {
public:
    explicit DpiMessages(const RunningProgram& program) : memory_(program.Process()) {}

    void Changed(HWND window, int dpi, const RECT* suggested) {
        const LPARAM where = suggested ? memory_.Put(*suggested) : 0;
        DWORD_PTR result = 0;
        ASSERT_TRUE(SendMessageTimeoutW(window, WmDpiChanged, MAKEWPARAM(dpi, dpi), where,
                                        SMTO_ABORTIFHUNG, 10000, &result));
    }
    // The window's answer to the size it would have at a DPI, or none.
    bool ScaledSize(HWND window, int dpi, SIZE& size) {
        const LPARAM where = memory_.Put(SIZE{0, 0});
        DWORD_PTR answered = 0;
        if (!SendMessageTimeoutW(window, WmGetDpiScaledSize, static_cast<WPARAM>(dpi), where,
                                 SMTO_ABORTIFHUNG, 10000, &answered) ||
            !answered)
            return false;
        size = memory_.Get<SIZE>();
        return true;
    }

private:
    ProgramMemory memory_;
};

RECT WorkArea() {
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// Sends each bad message to the window, then the message of its own monitor with its own
// frame, which must bring it back pixel for pixel.
void ExpectEveryMessageSurvived(const RunningProgram& program, HWND window, const char* name) {
    SCOPED_TRACE(name);
    DpiMessages messages(program);
    const RECT shown = FrameOf(window);
    ASSERT_FALSE(PtInRect(&shown, PointerRest)) << Text(shown);
    const Shot before = Painted(window);
    // Another DPI, at which both windows fit the test screen: there a window's own size is its
    // layout's scaled frame, which it answers for the DPI.
    const int dpi = ScreenDpi(), other = dpi == BaseDpi ? BaseDpi * 3 / 2 : BaseDpi;
    const RECT empty{300, 200, 300, 200}, inverted{700, 600, 100, 100},
        nowhere{-32000, -32000, -31000, -31400};
    struct {
        const char* what;
        int dpi;
        const RECT* suggested;
    } const cases[] = {
        {"DPI 0", 0, &before.frame},
        {"DPI 47", 47, &before.frame},
        {"DPI 961", 961, &before.frame},
        {"DPI 65535", 0xFFFF, &before.frame},
        {"an empty rectangle", other, &empty},
        {"an inverted rectangle", other, &inverted},
        {"a rectangle on no monitor", other, &nowhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.Changed(window, c.dpi, c.suggested);
        const RECT frame = FrameOf(window);
        if (c.suggested == &before.frame) {
            EXPECT_EQ(Text(frame), Text(before.frame)); // nothing happened
        } else {
            // The window's own size at that DPI, around its centre, inside the work area.
            SIZE own{};
            ASSERT_TRUE(messages.ScaledSize(window, c.dpi, own));
            EXPECT_EQ(frame.right - frame.left, own.cx);
            EXPECT_EQ(frame.bottom - frame.top, own.cy);
            EXPECT_NEAR(frame.left + frame.right, before.frame.left + before.frame.right, 1);
            EXPECT_NEAR(frame.top + frame.bottom, before.frame.top + before.frame.bottom, 1);
            const RECT work = WorkArea();
            EXPECT_TRUE(frame.left >= work.left && frame.top >= work.top &&
                        frame.right <= work.right && frame.bottom <= work.bottom)
                << Text(frame);
        }
        messages.Changed(window, dpi, &before.frame);
        EXPECT_TRUE(WaitUntil([&] { return Look(window) == before; }))
            << Difference(Look(window), before);
    }
}
} // namespace

TEST(DpiMessages, NoMessageBreaksAWindowAndItsOwnMonitorsBringsItBackExactly) {
    ASSERT_TRUE(SetCursorPos(PointerRest.x, PointerRest.y));
    StagedFolder folder;
    RunningProgram program(folder, folder.Elsewhere());
    ExpectEveryMessageSurvived(program, program.MainWindow(), "main window");
    Dialog dialog(program);
    ExpectEveryMessageSurvived(program, dialog.Handle(), "selection dialog");
    // The list still works: its items show, and a click ticks one.
    ASSERT_TRUE(dialog.ClickItem(1, true));
    EXPECT_TRUE(WaitUntil([&] { return dialog.MemoText() == dialog.Item(1); }));
    EXPECT_FALSE(IsWindowEnabled(program.MainWindow()));
}

TEST(DpiMessages, TheSizeAnsweredForADpiIsTheFrameTheWindowTakesThere) {
    StagedFolder folder;
    RunningProgram program(folder, folder.Elsewhere());
    Dialog dialog(program);
    DpiMessages messages(program);
    for (const HWND window : {program.MainWindow(), dialog.Handle()}) {
        ASSERT_TRUE(InputHandled(window));
        const RECT before = FrameOf(window);
        // Windows suggests the answered size on the new monitor, where the window's corner
        // stays: a size a pixel off the layout's would not be taken as it is.
        for (const int dpi : {120, 144, 192, ScreenDpi()}) {
            SCOPED_TRACE(testing::Message() << "at " << dpi << " DPI");
            SIZE size{};
            ASSERT_TRUE(messages.ScaledSize(window, dpi, size));
            const RECT suggested{before.left, before.top, before.left + size.cx,
                                 before.top + size.cy};
            messages.Changed(window, dpi, &suggested);
            EXPECT_EQ(Text(FrameOf(window)), Text(suggested));
        }
        // Back on its own monitor, the window has its frame of before.
        EXPECT_EQ(Text(FrameOf(window)), Text(before));
    }
}
