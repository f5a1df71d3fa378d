// Runtime layer: the checked arithmetic and conversions the program relies on.
//
// Every operation that can go wrong (division by zero, a negative base to a
// fractional power, the logarithm of a non-positive number, an overflow) throws
// a RuntimeError instead of quietly producing an infinity or a NaN, so that the
// procedure's error trap runs and no such value ever reaches the stand table.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace rt {

// Error numbers and their descriptions.
enum ErrNo : int {
    ErrInvalidCall = 5,     // "Invalid procedure call or argument"
    ErrOverflow = 6,        // "Overflow"
    ErrSubscript = 9,       // "Subscript out of range"
    ErrDivZero = 11,        // "Division by zero"
    ErrTypeMismatch = 13,   // "Type mismatch"
    ErrFileNotFound = 53,   // "File not found"
    ErrPastEnd = 62,        // "Input past end of file"
};

// Description text of an error number ("Application-defined or object-defined
// error" for numbers the table does not know).
std::string Description(int number);

class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(int number);
    RuntimeError(int number, std::string description);
    int number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }

private:
    int number_;
    std::string description_;
};

[[noreturn]] void Raise(int number);

// Checked floating-point operations. Each throws on the conditions named and on
// any result that is not finite.
double Div(double a, double b);        // 11 when b == 0, 6 on overflow
double Pow(double base, double exp);   // 5 for a negative base with a fractional exponent,
                                       // 5 for 0 to a negative power, 6 on overflow
double Log(double x);                  // 5 when x <= 0
double Sqr(double x);                  // 5 when x < 0
double Exp(double x);                  // 6 on overflow
double Checked(double x);              // 6 when x is not finite (NaN or infinity)

// Conversions. Integer conversions round half to even; out of range is error 6.
float CSng(double x);                  // 6 when |x| exceeds the float range or x is not finite
int16_t CInt(double x);
int32_t CLng(double x);

// Numeric text. "." is always the decimal point, whatever the locale.
// IsNumeric accepts optional blanks around an optional sign, digits with at most
// one point and at least one digit, and an optional exponent (E or D). A value
// beyond the range of a 64-bit float is not numeric.
bool IsNumeric(const std::string& text);
// Val reads the leading numeric part (blanks, tabs and line feeds are skipped);
// a text with no leading number gives 0; a number past the 64-bit range is error 6.
double Val(const std::string& text);

// The plain text of a number: shortest general form with 7 significant digits
// for a 32-bit float and 15 for a 64-bit one, leading zero before the point,
// "-" for negatives, exponent form "1E+20" only for very large or small values.
std::string NumText(float value);
std::string NumText(double value);
std::string NumText(long long value);
inline std::string NumText(int value) { return NumText(static_cast<long long>(value)); }
inline std::string NumText(int16_t value) { return NumText(static_cast<long long>(value)); }

}  // namespace rt
