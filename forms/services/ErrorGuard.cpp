#include "forms/services/ErrorGuard.h"

#include <windows.h>

#include <utility>

#include "runtime/Exception.h"

namespace {
void DebugOutput(const Exception& error) {
    OutputDebugStringW((error.Message() + L"\n").c_str());
}

TErrorSink errorSink = &DebugOutput;
} // namespace

void SetErrorSink(TErrorSink sink) noexcept {
    errorSink = sink ? sink : &DebugOutput;
}

void ReportError(std::exception_ptr error) noexcept {
    try {
        try {
            std::rethrow_exception(std::move(error));
        } catch (const Exception& e) {
            errorSink(e);
        } catch (...) {
            errorSink(Exception(ForeignErrorMessage));
        }
    } catch (...) {
        // The report itself failed (no memory left for a message box): nothing more to do.
    }
}
