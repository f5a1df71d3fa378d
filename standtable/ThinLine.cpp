#include "ThinLine.h"

#include <algorithm>
#include <cmath>

#include "StandTable.h"
#include "economics/Prices.h"
#include "engine/MiscEngine.h"
#include "shared/Format.h"
#include "shared/Runtime.h"

namespace Misc {

namespace {

// A shown value written again with the line's pattern; a text that is not a
// number stays as it is.
std::string Reformat(const std::string& text, const char* pattern) {
    return rt::IsNumeric(text) ? rt::Format(rt::Val(text), pattern) : text;
}

}  // namespace

void WriteThinLineCells(Session& s, FlexGridData& g, const ThinLineTexts& t, int& line) {
    Declarations& d = s.D;
    StandRecord& R = d.StandTable(d.LastRow);
    const long r = d.LastRow;
    auto cell = [&](int c, const std::string& text) {
        g.SetCol(c);
        g.SetText(text);
    };
    auto area = [&] { return rt::Val(t.NetArea); };

    line = 1;
    cell(7, "\t");
    line = 2;
    cell(8, rt::NumText(rt::CInt(R.NRemoved)));
    line = 3;
    // The guards of the mean DBH (no stems counts as one, a negative basal
    // area as none) apply to the computation only: the record keeps the
    // removal as accepted, signs included.
    float ba = R.BaRemoved, n = R.NRemoved;
    const double dbh = MeanDBH(s, ba, n);
    cell(9, rt::Format(dbh, "#0.0"));
    R.RemovedDbh = rt::CSng(dbh);
    line = 4;
    cell(10, rt::Format(R.BaRemoved, "##0.0"));
    line = 5;
    const int16_t y = GetTableYears(g);
    // A table whose last age lies before its first has no year for the
    // revenue: the resize itself is out of range, and nothing after it is
    // written (nor are the revenues of earlier years dropped).
    if (y < d.TimberRev.LBound()) rt::Raise(rt::ErrSubscript);
    d.TimberRev.ReDimPreserve(y);

    // The mean volume of a removed tree, over at least one stem; the price
    // class is that of the volume as shown.
    line = 6;
    double m = 0;
    if (R.VRemoved > 0) {
        const int32_t stems = std::max<int32_t>(1, rt::CLng(std::fabs(R.NRemoved)));
        const std::string text = rt::Format(rt::CSng(rt::Div(R.VRemoved, stems)), "#0.000");
        cell(11, text);
        m = rt::Val(text);
    } else {
        cell(11, rt::Format(0.0, "#0.000"));
    }
    line = 7;
    cell(12, rt::Format(R.VRemoved, "###0"));
    line = 8;
    d.YieldTab(2, r - 1) = R.VRemoved;
    line = 9;
    const int16_t c = rt::CInt(GetPriceClass(s, m));
    line = 10;
    cell(13, rt::Format(rt::Checked(static_cast<double>(rt::CLng(R.VRemoved)) * d.ActivePrices(c)), "0"));
    line = 11;
    // A price stored as negative is used as its absolute value.
    d.TimberRev(y) = rt::Checked(static_cast<double>(R.VRemoved) * std::fabs(d.AvNpvPrices(c)));
    line = 12;
    cell(14, rt::Format(rt::Checked(area() * R.VRemoved), "####0"));
    line = 13;
    cell(15, rt::Format(rt::Checked(area() * R.VRemoved * d.ActivePrices(c)), "#0"));
    line = 14;
    cell(16, "\t");
    line = 15;
    cell(17, rt::NumText(rt::CInt(R.Stocking)));
    line = 16;
    cell(18, Reformat(t.PostD, "#0.0"));
    cell(19, Reformat(t.PostB, "#0.0"));
    cell(20, Reformat(t.PostMV, "#0.000"));
    cell(21, Reformat(t.PostV, "#0"));
    line = 17;
    cell(22, rt::Format(rt::Checked(area() * rt::Val(t.PostV)), "#0"));
    line = 18;
    cell(23, "\t");
}

std::string AsmtModeDigits(const std::string& modes) {
    std::string digits;
    for (char m : {'0', '1', '2'})
        if (modes.find(m) != std::string::npos) digits += m;
    return digits;
}

}  // namespace Misc
