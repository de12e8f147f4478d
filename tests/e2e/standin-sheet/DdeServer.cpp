/*
 * Runs a DDEML server on the calling thread until one document has been handled. ServeDde keeps
 * the callbacks in file-level variables, because the DDEML callback takes no context from it, then
 * registers the service and pumps messages. The first valid open command starts a worker thread,
 * which runs the open callback and then posts WM_QUIT to end the pump.
 */
#include "tests/e2e/standin-sheet/DdeServer.h"

#include <windows.h>

#include <ddeml.h>

#include "runtime/AnsiCodec.h"
#include "runtime/HandleWin32.h"

namespace {
DWORD instance = 0;
HSZ service = nullptr, systemTopic = nullptr;
DWORD serverThread = 0;
bool opened = false;
std::function<void(std::wstring)> openDocument;
std::function<void()> conversationDone;
std::wstring document;

// The shell sends the command as text of its own side's kind: UTF-16 or the ANSI code page.
std::wstring CommandText(HDDEDATA data) {
    const DWORD size = DdeGetData(data, nullptr, 0, 0);
    std::string bytes(size, '\0');
    DdeGetData(data, reinterpret_cast<BYTE*>(bytes.data()), size, 0);
    // The command starts with an ASCII character, so a zero second byte means UTF-16: "[o" is 5B
    // 00 in UTF-16 but 5B 6F in ANSI.
    if (bytes.size() >= 2 && bytes[1] == '\0') {
        std::wstring text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
        return text.substr(0, text.find(L'\0'));
    }
    return AnsiToWide(bytes.substr(0, bytes.find('\0')));
}

HDDEDATA CALLBACK Callback(UINT type, UINT, HCONV, HSZ topic, HSZ, HDDEDATA data, ULONG_PTR,
                           ULONG_PTR) {
    switch (type) {
    case XTYP_CONNECT:
        // Handles that compare equal give 0, so this is TRUE, accepting the conversation, only for
        // the System topic.
        return reinterpret_cast<HDDEDATA>(DdeCmpStringHandles(topic, systemTopic) == 0);
    case XTYP_EXECUTE: {
        const std::wstring command = CommandText(data);
        const std::wstring prefix = L"[open(\"";
        const size_t end = command.rfind(L"\")]");
        // The last test refuses [open(")], where the closing mark is found at 6, inside the
        // 7-character prefix.
        if (command.compare(0, prefix.size(), prefix) != 0 || end == std::wstring::npos ||
            end < prefix.size())
            return reinterpret_cast<HDDEDATA>(DDE_FNOTPROCESSED);
        // Later open commands are acknowledged but start nothing.
        if (!opened) {
            opened = true;
            document = command.substr(prefix.size(), end - prefix.size());
            // Closing the handle does not stop the thread.
            const UniqueHandle opener(CreateThread(
                nullptr, 0,
                [](void*) -> DWORD {
                    openDocument(document);
                    PostThreadMessageW(serverThread, WM_QUIT, 0, 0);
                    return 0;
                },
                nullptr, 0, nullptr));
        }
        return reinterpret_cast<HDDEDATA>(DDE_FACK);
    }
    case XTYP_DISCONNECT:
        conversationDone();
        return nullptr;
    }
    return nullptr;
}
} // namespace

int ServeDde(const std::function<void()>& ready, const std::function<void(std::wstring)>& open,
             const std::function<void()>& done) {
    openDocument = open;
    conversationDone = done;
    serverThread = GetCurrentThreadId();
    if (DdeInitializeW(&instance, &Callback, APPCLASS_STANDARD | CBF_SKIP_REGISTRATIONS, 0) !=
        DMLERR_NO_ERROR)
        return 5;
    service = DdeCreateStringHandleW(instance, L"BrisantaSheet", CP_WINUNICODE);
    systemTopic = DdeCreateStringHandleW(instance, L"System", CP_WINUNICODE);
    if (!DdeNameService(instance, service, nullptr, DNS_REGISTER)) return 5;
    // Called after registration, so whoever waits for it can already connect.
    ready();
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    DdeNameService(instance, service, nullptr, DNS_UNREGISTER);
    DdeFreeStringHandle(instance, service);
    DdeFreeStringHandle(instance, systemTopic);
    DdeUninitialize(instance);
    return 0;
}
