// The list of a file's users as Windows gives it, answered here by the test: Wine gives no
// answer at all, so the list's reading is shown with answers made up for it.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "handoff/FileUsers.h"
#include "tests/support/TempFolder.h"

namespace {
constexpr long InfoLengthMismatch = static_cast<long>(0xC0000004);
constexpr long NotImplemented = static_cast<long>(0xC0000002);

// Answers with a count and the ids that fit into the buffer given, the way the system does:
// a buffer too small for `needs` slots gets a length mismatch instead.
struct TAnswer {
    ULONG count;
    std::vector<ULONG_PTR> ids;
    size_t needs;
    long status = 0;
};

long Answer(const TAnswer& a, void* buffer, unsigned long bytes) {
    const size_t slots = bytes / sizeof(ULONG_PTR);
    if (a.status != 0) return a.status;
    if (slots < a.needs) return InfoLengthMismatch;
    auto* out = static_cast<ULONG_PTR*>(buffer);
    std::memset(out, 0, bytes);
    std::memcpy(out, &a.count, sizeof a.count);
    std::copy_n(a.ids.begin(), std::min(a.ids.size(), slots - 1), out + 1);
    return 0;
}

TEST(FileUsersTest, OnlyAnotherProcessInTheListMakesTheFileUsed) {
    const ULONG_PTR self = GetCurrentProcessId();
    const ULONG_PTR other = self + 4;
    const std::vector<ULONG_PTR> manySelves(100, self);
    const struct {
        const char* name;
        TAnswer answer;
        std::optional<bool> used;
    } cases[] = {
        {"nobody", {0, {}, 1}, false},
        {"only this process", {1, {self}, 2}, false},
        {"this process and another", {2, {self, other}, 3}, true},
        {"another before this process", {2, {other, self}, 3}, true},
        // The first buffer holds 15 ids: the question is asked again with a larger one.
        {"the other one beyond the first buffer",
         {21,
          [&] {
              std::vector<ULONG_PTR> ids(20, self);
              ids.push_back(other);
              return ids;
          }(),
          22},
         true},
        // A count larger than the ids the buffer holds reads no further than the buffer.
        {"more users than the buffer holds", {100000, manySelves, 1}, false},
        {"no answer", {0, {}, 1, NotImplemented}, std::nullopt},
    };
    TempFolder folder;
    const std::wstring path = folder.Write(L"Chart_R3.xlsm", "PK");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Main::UsedByOthersWith(path,
                                         [&](void*, void* buffer, unsigned long bytes) {
                                             return Answer(c.answer, buffer, bytes);
                                         }),
                  c.used);
    }
}
} // namespace
