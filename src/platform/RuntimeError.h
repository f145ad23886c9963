#pragma once

#include <stdexcept>
#include <string>

// A run-time error as the program's handlers see it: a number, the routine that
// raised it and a description. Local handlers catch it; the application's event
// dispatch shows whatever escapes them and the program goes on.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, std::string source, std::string description);

    int Number() const { return mNumber; }
    const std::string& Source() const { return mSource; }
    const std::string& Description() const { return mDescription; }

private:
    int mNumber;
    std::string mSource;
    std::string mDescription;
};

// Well-known error numbers.
namespace ErrorNumber {
constexpr int Overflow = 6;
constexpr int SubscriptOutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int PathFileAccess = 75;
constexpr int DimensionMismatch = 999;
constexpr int DialogCancelled = 32755;
} // namespace ErrorNumber

// Throws RuntimeError; never returns.
[[noreturn]] void RaiseError(int number, const std::string& source, const std::string& description);
