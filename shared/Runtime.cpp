#include "Runtime.h"

#include <cctype>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace rt {

std::string Description(int number) {
    switch (number) {
        case ErrInvalidCall: return "Invalid procedure call or argument";
        case ErrOverflow: return "Overflow";
        case ErrSubscript: return "Subscript out of range";
        case ErrDivZero: return "Division by zero";
        case ErrTypeMismatch: return "Type mismatch";
        case ErrFileNotFound: return "File not found";
        case ErrPastEnd: return "Input past end of file";
        default: return "Application-defined or object-defined error";
    }
}

RuntimeError::RuntimeError(int number) : RuntimeError(number, Description(number)) {}

// The base class is initialised first and copies the text, so moving the parameter into
// description_ afterwards leaves what() intact.
RuntimeError::RuntimeError(int number, std::string description)
    : std::runtime_error(description), number_(number), description_(std::move(description)) {}

void Raise(int number) { throw RuntimeError(number); }

double Checked(double x) {
    if (!std::isfinite(x)) Raise(ErrOverflow);
    return x;
}

double Div(double a, double b) {
    // NaN is tested before the zero divisor, so NaN / 0 reports overflow, while 0 / 0 reports
    // division by zero.
    if (std::isnan(a) || std::isnan(b)) Raise(ErrOverflow);
    if (b == 0.0) Raise(ErrDivZero);
    return Checked(a / b);
}

double Pow(double base, double exp) {
    // std::pow can return 1 for a NaN operand, as in pow(NaN, 0), which Checked would let through;
    // hence the test up front.
    if (std::isnan(base) || std::isnan(exp)) Raise(ErrInvalidCall);
    if (base < 0.0 && std::trunc(exp) != exp) Raise(ErrInvalidCall);
    if (base == 0.0 && exp < 0.0) Raise(ErrInvalidCall);
    return Checked(std::pow(base, exp));
}

double Log(double x) {
    // Written as a negated comparison because NaN fails every comparison and so raises here too;
    // Sqr uses the same form.
    if (!(x > 0.0)) Raise(ErrInvalidCall);
    return Checked(std::log(x));
}

double Sqr(double x) {
    if (!(x >= 0.0)) Raise(ErrInvalidCall);
    return Checked(std::sqrt(x));
}

double Exp(double x) {
    // Without this test NaN would reach Checked and be reported as error 6 instead of 5. A large
    // negative x gives 0, which is a valid result.
    if (std::isnan(x)) Raise(ErrInvalidCall);
    return Checked(std::exp(x));
}

float CSng(double x) {
    if (!std::isfinite(x)) Raise(ErrOverflow);
    // The range is tested before the cast because converting a double outside the float range is
    // undefined behaviour.
    if (std::fabs(x) > static_cast<double>(std::numeric_limits<float>::max())) Raise(ErrOverflow);
    return static_cast<float>(x);
}

namespace {
template <class I>
I ToInteger(double x) {
    if (!std::isfinite(x)) Raise(ErrOverflow);
    const double r = std::nearbyint(x);  // half to even in the default rounding mode
    // The limits apply to the rounded value: for int16_t, 32767.4 becomes 32767 and passes, while
    // 32767.5 rounds to 32768 and raises. Casting an out-of-range value would be undefined
    // behaviour.
    if (r < static_cast<double>(std::numeric_limits<I>::min()) ||
        r > static_cast<double>(std::numeric_limits<I>::max()))
        Raise(ErrOverflow);
    return static_cast<I>(r);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Scans a number at text[i]: sign, digits with at most one point, optional
// exponent. Returns the length of the numeric part (0 when there is none) and
// writes its canonical text (blanks removed, D exponent as E).
std::size_t ScanNumber(const std::string& t, std::size_t i, std::string& canon, bool skipInnerBlanks) {
    const std::size_t start = i;
    // Only Val asks for inner blanks to be skipped: it reads "1 234" as 1234, while IsNumeric
    // rejects that text.
    auto skip = [&] {
        if (skipInnerBlanks)
            while (i < t.size() && IsBlank(t[i])) ++i;
    };
    canon.clear();
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        canon += t[i];
        ++i;
        skip();
    }
    std::size_t digits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
        canon += t[i++];
        ++digits;
        skip();
    }
    if (i < t.size() && t[i] == '.') {
        canon += '.';
        ++i;
        skip();
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
            canon += t[i++];
            ++digits;
            skip();
        }
    }
    // Digits on both sides of the point count together, so "5." and ".5" are numbers but "-" and
    // "." are not.
    if (digits == 0) {
        canon.clear();
        return 0;
    }
    std::size_t mantissaEnd = i;
    std::string mantissa = canon;
    // The exponent is read ahead with j and accepted only if it has a digit. For "12E" the scan
    // falls back to the mantissa and returns length 2: Val gives 12, and IsNumeric fails on the
    // leftover E. Blanks are not skipped after the exponent letter.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        std::size_t j = i + 1;
        std::string e = "E";
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) e += t[j++];
        std::size_t ed = 0;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) {
            e += t[j++];
            ++ed;
        }
        if (ed > 0) {
            canon += e;
            return j - start;
        }
    }
    canon = mantissa;
    return mantissaEnd - start;
}

// Converts canonical text; false on overflow.
bool ToDouble(const std::string& canon, double& out) {
    // strtod sets errno on a range error but does not clear it on success, so a stale ERANGE would
    // be misread below.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(canon.c_str(), &end);
    // ERANGE covers both ends of the range, and the magnitude tells them apart: 1E400 comes back
    // infinite and fails, 1E-400 comes back tiny and succeeds as 0.
    if (errno == ERANGE && std::fabs(out) > 1.0) return false;
    if (errno == ERANGE) out = 0.0;  // underflow reads as zero
    return std::isfinite(out);
}
}  // namespace

int16_t CInt(double x) { return ToInteger<int16_t>(x); }
int32_t CLng(double x) { return ToInteger<int32_t>(x); }

bool IsNumeric(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    std::string canon;
    std::size_t n = ScanNumber(text, i, canon, false);
    if (n == 0) return false;
    i += n;
    while (i < text.size() && IsBlank(text[i])) ++i;
    // Anything left after the trailing blanks makes the whole text non-numeric; Val ignores such a
    // tail.
    if (i != text.size()) return false;
    double v;
    return ToDouble(canon, v);
}

double Val(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    std::string canon;
    if (ScanNumber(text, i, canon, true) == 0) return 0.0;
    double v;
    if (!ToDouble(canon, v)) Raise(ErrOverflow);
    return v;
}

namespace {
// General form with the given significant digits, as the original runtime
// wrote numbers: no trailing zeros, leading "0" before the point, exponent
// form "1E+20" / "1E-05" outside the plain range.
std::string General(double v, int digits) {
    // Negative zero also compares equal here, so it prints without a sign.
    if (v == 0.0) return "0";
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Inf" : "-Inf");
    // A whole number below 10^digits keeps all its digits in the plain form.
    const double wholeLimit = digits >= 15 ? 1e15 : digits == 7 ? 1e7 : 0;
    if (std::fabs(v) < wholeLimit && v == std::trunc(v)) return std::to_string(static_cast<long long>(v));
    char buf[64];
    // One digit precedes the point, so digits - 1 decimals give the wanted significant digits. The
    // exponent is read from this rounded text because rounding can carry: 9.99999999 at 7 digits
    // becomes 1.000000e+01.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
    // buf: [-]d.ddddde[+-]XX
    std::string s(buf, r.ptr);
    const std::size_t e = s.find('e');
    std::string mant = s.substr(0, e);
    const int exp10 = std::atoi(s.c_str() + e + 1);
    const bool neg = mant[0] == '-';
    if (neg) mant.erase(0, 1);
    std::string digitsOnly;
    for (char c : mant)
        if (c != '.') digitsOnly += c;
    while (digitsOnly.size() > 1 && digitsOnly.back() == '0') digitsOnly.pop_back();
    // Built by appending: GCC 12 warns (-Wrestrict) on a literal put before a
    // temporary string, where the standard library's inlined copy cannot be
    // proved free of overlap.
    std::string out;
    if (neg) out += '-';
    // At 15 digits, 0.00015 has exponent -4 and stays plain, while 0.000015 has exponent -5 and
    // becomes "1.5E-05".
    if (exp10 >= digits || exp10 < -4) {
        out += digitsOnly[0];
        if (digitsOnly.size() > 1) out.append(1, '.').append(digitsOnly, 1);
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
        out += eb;
    } else if (exp10 < 0) {
        // For 0.00015 the exponent -4 gives three zeros before the digits "15".
        out.append("0.").append(static_cast<std::size_t>(-exp10 - 1), '0').append(digitsOnly);
    } else {
        // The exponent fixes the length of the whole part: 123.45 has exponent 2, so "12345"
        // splits after three digits. Digits lost with the trailing zeros are padded back: a float
        // near 120.00001 rounds to 1.200000e+02, leaves "12" and prints "120".
        const std::size_t intLen = static_cast<std::size_t>(exp10) + 1;
        if (digitsOnly.size() <= intLen) {
            out.append(digitsOnly).append(intLen - digitsOnly.size(), '0');
        } else {
            out.append(digitsOnly, 0, intLen).append(1, '.').append(digitsOnly, intLen);
        }
    }
    return out;
}
}  // namespace

// Widening exposes the float's binary error, and 7 digits hide it again: 0.1f prints as "0.1".
std::string NumText(float value) { return General(static_cast<double>(value), 7); }
std::string NumText(double value) { return General(value, 15); }
std::string NumText(long long value) { return std::to_string(value); }

}  // namespace rt
