// The display-scaling messages a monitor change brings, sent to the real windows: the size
// asked for a DPI is the frame the window then takes, and the message of the window's own
// monitor brings back its frame exactly.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/e2e/driver/LayoutExpect.h"
#include "tests/e2e/driver/Program.h"
#include "tests/e2e/driver/SelectionDialog.h"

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

} // namespace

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
