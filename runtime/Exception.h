#pragma once
// The program's error classes. Every error carries the Japanese message that the
// default error report shows; only the forms layer catches them.
#include <cstdint>
#include <exception>
#include <string>

// What the error report says of an error that is not one of the program's own.
inline constexpr wchar_t ForeignErrorMessage[] =
    L"プログラムの内部で予期しないエラーが発生しました";

class Exception : public std::exception {
public:
    explicit Exception(std::wstring message);
    const std::wstring& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    std::wstring message_;
    std::string utf8_;
};

// The input/output codes with a message of their own. The program raises 2, 3, 100 and 101
// itself where no system call gives one; the others come from the system.
inline constexpr int32_t FileNotFoundCode = 2;
// Also a file name longer than the program's limit, checked before the system is asked.
inline constexpr int32_t PathNotFoundCode = 3;
inline constexpr int32_t TooManyOpenFilesCode = 4;
// A read-only file, or a folder where the file should be.
inline constexpr int32_t AccessDeniedCode = 5;
// A read that failed on the way to the file's end.
inline constexpr int32_t ReadPastEndCode = 100;
// A write that the medium could not take whole.
inline constexpr int32_t DiskFullCode = 101;
// A text read as a number is none.
inline constexpr int32_t InvalidNumericFormatCode = 106;

// A failed file step; the message follows the system error code.
class EInOutError : public Exception {
public:
    explicit EInOutError(int32_t errorCode);
    // The same with a message of its own, such as one that names the folder concerned.
    EInOutError(int32_t errorCode, std::wstring message);
    int32_t ErrorCode() const { return errorCode_; }
    static std::wstring MessageFor(int32_t errorCode);

private:
    int32_t errorCode_;
};

// An index outside its table.
class ERangeError : public Exception {
public:
    ERangeError();
};

// A 32-bit integer result that does not fit.
class EIntOverflow : public Exception {
public:
    EIntOverflow();
};

// A list entry asked for beyond the end of the list (a missing catalogue field).
class EListError : public Exception {
public:
    explicit EListError(int32_t index);
};

// A file operation on a folder that does not exist.
class EDirectoryNotFound : public Exception {
public:
    EDirectoryNotFound();
};

// A file operation on a file that does not exist.
class EFileNotFound : public Exception {
public:
    EFileNotFound();
};
