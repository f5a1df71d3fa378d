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

// The digits from the standard library's conversion.
Decimal ToDecimalByText(double v, int significant) {
    Decimal d;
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

using Wide = unsigned __int128;

int BitLength(Wide x) {
    const auto high = static_cast<unsigned long long>(x >> 64);
    const auto low = static_cast<unsigned long long>(x);
    if (high) return 128 - __builtin_clzll(high);
    return low ? 64 - __builtin_clzll(low) : 0;
}

// The same digits worked out in integers, for the values of everyday size:
// the value is M * 2^E exactly, and M * 2^E * 10^k, rounded half to even as
// the standard conversion rounds, gives the significant digits. False when
// the numbers would not fit; the standard conversion answers then.
bool ToDecimalExact(double v, int significant, Decimal& d) {
    if (v == 0.0 || !std::isfinite(v) || significant < 1 || significant > 18) return false;
    int e2 = 0;
    const double f = std::frexp(std::fabs(v), &e2);   // |v| = f * 2^e2, f in [0.5, 1)
    auto mant = static_cast<unsigned long long>(std::ldexp(f, 53));
    int e = e2 - 53;
    const int zeros = __builtin_ctzll(mant);
    mant >>= zeros;
    e += zeros;
    static constexpr unsigned long long pow10[20] = {1ULL,
                                                     10ULL,
                                                     100ULL,
                                                     1000ULL,
                                                     10000ULL,
                                                     100000ULL,
                                                     1000000ULL,
                                                     10000000ULL,
                                                     100000000ULL,
                                                     1000000000ULL,
                                                     10000000000ULL,
                                                     100000000000ULL,
                                                     1000000000000ULL,
                                                     10000000000000ULL,
                                                     100000000000000ULL,
                                                     1000000000000000ULL,
                                                     10000000000000000ULL,
                                                     100000000000000000ULL,
                                                     1000000000000000000ULL,
                                                     10000000000000000000ULL};
    // 2^(e2-1) <= |v| < 2^e2: the digits before the point, give or take one
    // (floor of (e2 - 1) * log10(2), in integers; the loop below corrects it).
    int point = (((e2 - 1) * 78913) >> 18) + 1;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = significant - point;   // the digits wanted are |v| * 10^k
        if (k > 19 || k < -19) return false;
        Wide num = mant, den = 1;
        if (k >= 0)
            num *= pow10[k];
        else
            den *= pow10[-k];
        if (e >= 0) {
            if (BitLength(num) + e > 126) return false;
            num <<= e;
        } else {
            if (BitLength(den) - e > 126) return false;
            den <<= -e;
        }
        Wide q, r;
        if (k >= 0 && e < 0) {   // a power of two below: a shift does
            q = num >> -e;
            r = num & (den - 1);
        } else {
            q = num / den;
            r = num - q * den;
        }
        const Wide low = pow10[significant - 1], high = pow10[significant];
        if (q >= high) {   // the guess of the point was one short
            ++point;
            continue;
        }
        if (q < low) {   // one too many
            --point;
            continue;
        }
        if (2 * r > den || (2 * r == den && (q & 1))) ++q;
        int pointOut = point;
        if (q == high) {   // rounded up to the next power of ten
            q = low;
            ++pointOut;
        }
        d = Decimal{};
        d.negative = v < 0;
        d.point = pointOut;
        auto digits = static_cast<unsigned long long>(q);   // below 10^18
        for (int i = significant - 1; i >= 0; --i) {
            d.digits[i] = static_cast<char>('0' + static_cast<int>(digits % 10));
            digits /= 10;
        }
        d.count = significant;
        while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
        return true;
    }
    return false;
}

Decimal ToDecimal(double v, int significant) {
    Decimal d;
    if (v == 0.0 || !std::isfinite(v)) return d;
    if (ToDecimalExact(v, significant, d)) return d;
    return ToDecimalByText(v, significant);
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
