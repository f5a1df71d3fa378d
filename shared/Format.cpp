#include "Format.h"

#include <charconv>
#include <cmath>

namespace rt {

namespace {

struct Pattern {
    int intRequired = 0;  // "0" digits before the point
    int decRequired = 0;  // "0" digits after the point
    int decMax = 0;       // all digit places after the point
};

Pattern Parse(const std::string& p) {
    Pattern r;
    bool afterPoint = false;
    for (char c : p) {
        if (c == '.') {
            afterPoint = true;
        } else if (!afterPoint) {
            if (c == '0') ++r.intRequired;
        } else if (c == '0') {
            ++r.decRequired;
            ++r.decMax;
        } else if (c == '#') {
            ++r.decMax;
        }
    }
    return r;
}

// The value's shortest decimal text: value = 0.d1d2d3... * 10^point.
struct Decimal {
    bool negative = false;
    char digits[24];  // no trailing zeros
    int count = 0;    // 0 for zero
    int point = 0;    // digits before the decimal point
};

Decimal ToDecimal(double v, int significant) {
    Decimal d;
    if (v == 0.0 || !std::isfinite(v)) return d;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, significant - 1);
    // buf: [-]d.ddddde[+-]XX
    const char* p = buf;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p != '.') d.digits[d.count++] = *p;
    int exp10 = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, exp10);
    d.point = exp10 + 1;
    while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
    return d;
}

std::string FormatDecimal(const Decimal& d, const std::string& pattern) {
    const Pattern p = Parse(pattern);
    // Digit places: intLen before the point, decMax after it, with one spare
    // place in front for a carry.
    const int intLen = d.point > 0 ? d.point : 0;
    const int total = intLen + p.decMax;
    char small[64];
    std::string large;
    char* places = small;
    if (total + 1 > static_cast<int>(sizeof small)) {
        large.resize(static_cast<std::size_t>(total + 1));
        places = large.data();
    }
    char* digits = places + 1;
    places[0] = '0';
    for (int i = 0; i < total; ++i) digits[i] = '0';
    bool roundUp = false;
    for (int k = 0; k < d.count; ++k) {
        const int at = intLen - d.point + k;
        if (at < total) {
            digits[at] = d.digits[k];
        } else {
            // Halves round away from zero: the first dropped digit decides.
            roundUp = at == total && d.digits[k] >= '5';
            break;
        }
    }
    int first = 1;  // index in places of the first integer place
    if (roundUp) {
        int i = total;  // places index of the last kept digit
        while (i > 0 && places[i] == '9') places[i--] = '0';
        ++places[i];
        if (i == 0) first = 0;
    }
    // Integer part without leading zeros, padded to the required digits.
    const int intEnd = 1 + intLen;
    int lead = first;
    while (lead < intEnd && places[lead] == '0') ++lead;
    int intDigits = intEnd - lead;
    // Fraction: optional places lose their trailing zeros.
    int fracLen = p.decMax;
    while (fracLen > p.decRequired && places[intEnd + fracLen - 1] == '0') --fracLen;

    bool nonZero = false;
    for (int i = lead; i < intEnd + fracLen; ++i)
        if (places[i] != '0') nonZero = true;

    std::string out;
    out.reserve(static_cast<std::size_t>(intDigits + fracLen + 4 + p.intRequired));
    if (d.negative && nonZero) out += '-';
    for (int i = intDigits; i < p.intRequired; ++i) out += '0';
    out.append(places + lead, static_cast<std::size_t>(intDigits));
    if (fracLen > 0) {
        out += '.';
        out.append(places + intEnd, static_cast<std::size_t>(fracLen));
    }
    return out;
}

}  // namespace

std::string Format(double value, const std::string& pattern) {
    return FormatDecimal(ToDecimal(value, 15), pattern);
}

std::string Format(float value, const std::string& pattern) {
    return FormatDecimal(ToDecimal(static_cast<double>(value), 7), pattern);
}

}  // namespace rt
