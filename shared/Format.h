// Number formatting by pattern ("##0.00", "#0.000", "#", "0.00##", ...).
//
// "0" is a required digit, "#" an optional one. The integer part is never cut;
// a value below 1 whose pattern has no "0" before the point shows no leading
// zero (".5"). Halves round away from zero on the value's shortest decimal text:
// 7 significant digits for a 32-bit float, 15 for a 64-bit one. The decimal
// point is always ".". A value that rounds to zero shows no minus sign.
#pragma once

#include <string>

namespace rt {

std::string Format(double value, const std::string& pattern);
std::string Format(float value, const std::string& pattern);
inline std::string Format(int value, const std::string& pattern) {
    return Format(static_cast<double>(value), pattern);
}
inline std::string Format(long long value, const std::string& pattern) {
    return Format(static_cast<double>(value), pattern);
}

}  // namespace rt
