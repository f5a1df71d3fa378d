#include "Format.h"

#include <cmath>
#include <charconv>
#include <cstdlib>

namespace rt {

namespace {

struct Pattern {
    int intRequired = 0;  // "0" digits before the point
    int decRequired = 0;  // "0" digits after the point
    int decMax = 0;       // all digit places after the point
};

Pattern Parse(const std::string& p) {
    Pattern r;
    const std::size_t dot = p.find('.');
    const std::string ip = p.substr(0, dot);
    for (char c : ip)
        if (c == '0') ++r.intRequired;
    if (dot != std::string::npos) {
        for (char c : p.substr(dot + 1)) {
            if (c == '0') {
                ++r.decRequired;
                ++r.decMax;
            } else if (c == '#') {
                ++r.decMax;
            }
        }
    }
    return r;
}

// The value's shortest decimal text as digits and the power of ten of the
// first digit: value = 0.d1d2d3... * 10^(point).
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading zeros; empty for zero
    int point = 0;       // number of digits before the decimal point
};

Decimal ToDecimal(double v, int significant) {
    Decimal d;
    if (v == 0.0 || !std::isfinite(v)) return d;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, significant - 1);
    std::string s(buf, r.ptr);
    d.negative = s[0] == '-';
    const std::size_t e = s.find('e');
    for (std::size_t i = d.negative ? 1 : 0; i < e; ++i)
        if (s[i] != '.') d.digits += s[i];
    d.point = std::atoi(s.c_str() + e + 1) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::string FormatDecimal(Decimal d, const std::string& pattern) {
    const Pattern p = Parse(pattern);
    // Digits before and after the point, as plain strings.
    std::string ip, fp;
    if (d.point > 0) {
        ip = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), static_cast<std::size_t>(d.point)));
        if (static_cast<int>(ip.size()) < d.point) ip += std::string(static_cast<std::size_t>(d.point) - ip.size(), '0');
        if (static_cast<int>(d.digits.size()) > d.point) fp = d.digits.substr(static_cast<std::size_t>(d.point));
    } else {
        fp = std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
    }
    // Round to decMax places, halves away from zero.
    if (static_cast<int>(fp.size()) > p.decMax) {
        const bool up = fp[static_cast<std::size_t>(p.decMax)] >= '5';
        fp.resize(static_cast<std::size_t>(p.decMax));
        if (up) {
            std::string all = ip + fp;
            int i = static_cast<int>(all.size()) - 1;
            while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') all[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0)
                ++all[static_cast<std::size_t>(i)];
            else
                all.insert(all.begin(), '1');
            ip = all.substr(0, all.size() - fp.size());
            fp = all.substr(all.size() - fp.size());
        }
    }
    // Optional decimals drop their trailing zeros; required ones are padded.
    while (static_cast<int>(fp.size()) > p.decRequired && !fp.empty() && fp.back() == '0') fp.pop_back();
    if (static_cast<int>(fp.size()) < p.decRequired) fp += std::string(static_cast<std::size_t>(p.decRequired) - fp.size(), '0');
    // Integer part: strip leading zeros, then pad to the required digits.
    std::size_t nz = ip.find_first_not_of('0');
    ip = nz == std::string::npos ? "" : ip.substr(nz);
    if (static_cast<int>(ip.size()) < p.intRequired) ip = std::string(static_cast<std::size_t>(p.intRequired) - ip.size(), '0') + ip;

    std::string out = ip;
    if (!fp.empty()) out += "." + fp;
    const bool nonZero = (ip + fp).find_first_not_of('0') != std::string::npos;
    if (d.negative && nonZero) out = "-" + out;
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
