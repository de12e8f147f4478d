/*
 * Builds the message each error class carries; the base class keeps it as UTF-16 and as a UTF-8
 * copy, so what() can return a pointer without converting anything.
 */
#include "runtime/Exception.h"

#include <utility>

#include "runtime/Utf8.h"

// message_ is declared before utf8_, so it is already filled when the conversion reads it; the
// parameter has been moved from by then.
Exception::Exception(std::wstring message)
    : message_(std::move(message)), utf8_(WideToUtf8(message_)) {}

EInOutError::EInOutError(int32_t errorCode)
    : Exception(MessageFor(errorCode)), errorCode_(errorCode) {}

EInOutError::EInOutError(int32_t errorCode, std::wstring message)
    : Exception(std::move(message)), errorCode_(errorCode) {}

std::wstring EInOutError::MessageFor(int32_t errorCode) {
    switch (errorCode) {
    case FileNotFoundCode:
        return L"ファイルが見つかりません";
    case PathNotFoundCode:
        return L"ファイル名の指定が間違っています";
    case TooManyOpenFilesCode:
        return L"開かれたファイルが多すぎます。";
    case AccessDeniedCode:
        return L"ファイルへのアクセスが拒否されました";
    case ReadPastEndCode:
        return L"ファイルの末尾以降を読み取りました";
    case DiskFullCode:
        return L"ディスクがいっぱいです";
    case InvalidNumericFormatCode:
        return L"入力値が数値ではありません";
    // A code without a text of its own shows its number: 32 gives "I/O エラー 32".
    default:
        return L"I/O エラー " + std::to_wstring(errorCode);
    }
}

ERangeError::ERangeError() : Exception(L"範囲チェックエラー") {}

EIntOverflow::EIntOverflow() : Exception(L"整数のオーバーフロー") {}

EListError::EListError(int32_t index)
    : Exception(L"リストのインデックスが範囲を超えています (" + std::to_wstring(index) + L")") {}

EDirectoryNotFound::EDirectoryNotFound() : Exception(L"指定されたパスが見つかりません") {}

// The trailing blank is part of the message users have always seen.
EFileNotFound::EFileNotFound() : Exception(L"指定されたファイルが見つかりません ") {}
