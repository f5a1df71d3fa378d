// The texts the thinning window shows for a thinning from (G1, N1, V1) to
// (G2, N2, V2), worked out with its patterns: the three removal boxes, the
// removal's mean DBH and mean tree volume, the three post-thinning boxes and
// the mean DBH and mean tree volume after it, joined by "|".
#pragma once

#include <cmath>
#include <string>

#include "shared/Format.h"

inline std::string ThinTexts(double G1, double N1, double V1, double G2, double N2, double V2) {
    auto cut = [](double dbh) { return std::trunc(dbh * 10.0) / 10.0; };
    auto dbh = [](double g, double n) { return 200.0 * std::sqrt(g / (n * 3.14159265358979)); };
    auto whole = [](double x) { return std::to_string(static_cast<long>(std::nearbyint(x))); };
    const float g1 = static_cast<float>(G1), n1 = static_cast<float>(N1), v1 = static_cast<float>(V1);
    const float g2 = static_cast<float>(G2), n2 = static_cast<float>(N2), v2 = static_cast<float>(V2);
    std::string out;
    out += rt::Format(static_cast<float>(double(g1) - g2), "##0.00") + "|" + whole(double(n1) - n2) + "|" +
           rt::Format(static_cast<float>(double(v1) - v2), "###0.00") + "|";
    out += rt::Format(cut(dbh(std::fabs(double(g1) - g2), std::fabs(double(n1) - n2))), "##0.0") + "|";
    out += rt::Format(static_cast<float>(std::fabs((double(v1) - v2) / (double(n1) - n2))), "0.000") + "|";
    out += rt::Format(g2, "##0.00") + "|" + whole(n2) + "|" + rt::Format(v2, "###0.00") + "|";
    out += rt::Format(cut(dbh(g2, n2)), "##0.0") + "|" + rt::Format(static_cast<float>(double(v2) / n2), "0.000") + "|";
    return out;
}
