#include "forms/ErrorGuard.h"

#include "forms/Application.h"
#include "runtime/Exception.h"

void ReportError(std::exception_ptr error) noexcept {
    try {
        try {
            std::rethrow_exception(error);
        } catch (const Exception& e) {
            if (Application) Application->HandleException(e);
        } catch (...) {
            if (Application) Application->HandleException(Exception(ForeignErrorMessage));
        }
    } catch (...) {
        // The report itself failed (no memory left for a message box): nothing more to do.
    }
}
