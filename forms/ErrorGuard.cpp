#include "forms/ErrorGuard.h"

#include <utility>

#include "forms/Application.h"
#include "runtime/Exception.h"

void ReportError(std::exception_ptr error) noexcept {
    try {
        try {
            std::rethrow_exception(std::move(error));
        } catch (const Exception& e) {
            if (Application) Application->HandleException(e);
        } catch (...) {
            if (Application) Application->HandleException(Exception(ForeignErrorMessage));
        }
    } catch (...) {
        // The report itself failed (no memory left for a message box): nothing more to do.
    }
}
