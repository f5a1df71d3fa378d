/*
 * Works out which stand an assortment window describes, splits its volume into size classes and
 * writes the figures into the window's labels. Both public loaders pass through LoadAssortment,
 * which asks AssortCaseOf for the case, takes shares from the logit or the taper model and
 * multiplies them by CaseVolume. The session's AsmtMode selects the crop, the thinning or the crop
 * left after it, so it must be set before a load. KeepAssortState guards the session's stand
 * values around work that changes them, and CheckUserAssortments tidies the product limits.
 */
#include "MiscAssort.h"

#include <QLabel>
#include <cmath>

#include "MiscThin.h"
#include "ThinMainLink.h"
#include "engine/Grow.h"
#include "engine/MiscEngine.h"
#include "frmAssort.h"
#include "frmAssortUser.h"
#include "platform/WindowRegistry.h"
#include "shared/ErrorTrap.h"
#include "shared/FlexGridData.h"
#include "shared/Format.h"
#include "shared/Misc.h"
#include "shared/Runtime.h"
#include "shared/Session.h"

namespace {

QString Q(const std::string& t) { return QString::fromStdString(t); }

// Throws when the session has no registry. Inside LoadAssortment that error is trapped and the
// load returns false; other callers of the window functions receive it.
WindowRegistry& Registry(Session& s) {
    WindowRegistry* reg = WindowRegistry::Of(s);
    if (!reg) throw rt::RuntimeError(91, "Object variable or With block variable not set");
    return *reg;
}

using Volume = AssortCase::Volume;

// The volume of the case, m3/ha, as a 32-bit float.
float CaseVolume(Session& s, Volume v, float B1, float N1, float H, float B2, float N2) {
    // Both states are valued at the same top height H.
    auto V = [&](float b, float n) { return static_cast<double>(Grow::GetV7(s, b, n, H)); };
    switch (v) {
        case Volume::First: return rt::CSng(V(B1, N1));
        case Volume::Second: return rt::CSng(V(B2, N2));
        case Volume::FirstLessSecond: return rt::CSng(V(B1, N1) - V(B2, N2));
        case Volume::SecondLessFirst: return rt::CSng(V(B2, N2) - V(B1, N1));
        // The removed share of basal area applied to the volume: B1 = 30, B2 = 24 and a volume of
        // 300 give 300 * 6 / 30 = 60.
        case Volume::FirstShareRemoved: return rt::CSng(rt::Div(V(B1, N1) * (double(B1) - B2), B1));
        case Volume::SecondShareRemoved: return rt::CSng(rt::Div(V(B2, N2) * (double(B2) - B1), B2));
        // The complement of the removed share: the same figures give 300 * 24 / 30 = 240.
        case Volume::FirstShareLeft: return rt::CSng(rt::Div(V(B1, N1) * B2, B1));
        case Volume::SecondShareLeft: return rt::CSng(rt::Div(V(B2, N2) * B1, B2));
    }
    return 0;
}

// One loader for both windows: the case analysis is shared, the share model,
// the state it is given and the window filled differ.
bool LoadAssortment(Session& s, bool products, float& B1, float& N1, float& H, float& B2, float& N2) {
    Declarations& d = s.D;
    bool result = true;
    const TrapSite& site = products ? loc::Misc_frmAssortLoadMod : loc::Misc_frmAssortLoad;
    const bool completed = LogAndLeave(s, site, [&](int& line) {
        line = 1;
        const int16_t mode = d.AsmtMode;
        // Rack thinning: basal area and stocking reduced in the same proportion.
        bool rack = false;
        if (mode == 1 || mode == 2) {
            line = 2;
            // B2/B1 = 24/30 and N2/N1 = 1600/2000 are both 0.8, so k is about 0 and this is a rack
            // thinning. With N2 = 1400 the ratios differ by 0.1 and it is not.
            const float k = rt::CSng(std::fabs(rt::Div(B2, B1) - rt::Div(N2, N1)));
            rack = k < 0.001f;
        }
        line = 3;
        // Equal basal areas mean there is no thinning to describe. Leaving here, before a window
        // is fetched, keeps the labels as they were.
        if (B1 == B2 || mode < 0 || mode > 2) {
            result = false;
            return;
        }
        const AssortCase c = AssortCaseOf(mode, rack, B1 > B2);

        line = 4;
        // Sized for the five products; the logit model fills elements 1 to 3.
        rt::Array<float> frac(1, 5);
        QLabel* desc = nullptr;
        QWidget* window = nullptr;
        if (products) {
            frmAssortUser& u = AssortUserWindow(s);
            desc = u.lblUA_Desc;
            window = &u;
            // The taper model is given the first state in every case.
            if (!Misc::AsmtH(s, B1, N1, H, frac)) {
                result = false;
                // In mode 0 the first state is expected to be the larger; a smaller one adds this
                // message to the failure.
                if (mode == 0 && B1 < B2)
                    Misc::ShowMsg(s,
                                  "BACKWARD THINNING has been detected.\r\nPlease transmit the details of your "
                                  "operation to the support team.",
                                  64, "Thinning development");
                return;
            }
        } else {
            frmAssort& a = AssortWindow(s);
            desc = a.lblDesc;
            window = &a;
            // This case sets its description before the shares are computed, so the label changes
            // even if AsmtB then refuses the stand.
            if (c.describedFirst) desc->setText(QString::fromLatin1(c.description));
            // AsmtB takes references, so the zeros that mean no thinning need variables of their
            // own.
            float none1 = 0, none2 = 0;
            // The stand described goes in first and the other state, if wanted, as its thinned
            // partner. These are references, so a value AsmtB adjusts is also changed for the
            // caller.
            float& g = c.onSecond ? B2 : B1;
            float& n = c.onSecond ? N2 : N1;
            float& g2 = c.withThinning ? (c.onSecond ? B1 : B2) : none1;
            float& n2 = c.withThinning ? (c.onSecond ? N1 : N2) : none2;
            if (!Misc::AsmtB(s, g, n, H, g2, n2, frac)) {
                result = false;
                return;
            }
        }
        line = 5;
        desc->setText(QString::fromLatin1(c.description));
        line = 6;
        const float W = CaseVolume(s, c.volume, B1, N1, H, B2, N2);

        // The caption names the age of the main grid's current row.
        line = 7;
        FlexGridData& grid = MainLink(s).StandGrid();
        // This moves the current column of the main grid itself, and it is not put back.
        grid.SetCol(0);
        window->setWindowTitle(Q("Assortment at age " + grid.TextMatrix(grid.Row(), 0)));

        line = 8;
        if (products) {
            frmAssortUser& u = AssortUserWindow(s);
            for (int k = 1; k <= 5; ++k) {
                QLabel* vol = u.lblVol_UA[static_cast<std::size_t>(k - 1)];
                QLabel* pct = u.lblVolPerCent[static_cast<std::size_t>(k - 1)];
                if (d.UA.Product(k).Used) {
                    // AsmtH fills its shares in reverse, so product 1 reads frac(5) and product 5
                    // reads frac(1). A share of 0.25 of W = 240 shows as 60 and 25.
                    const float t = frac(6 - k);
                    vol->setText(Q(rt::Format(rt::CSng(double(W) * t), "###0")));
                    pct->setText(Q(rt::Format(rt::CSng(100.0 * t), "##0")));
                } else {
                    // Clearing removes figures left from an earlier load, when the product was in
                    // use.
                    vol->clear();
                    pct->clear();
                }
            }
        } else {
            frmAssort& a = AssortWindow(s);
            struct Row {
                QLabel* pct;
                QLabel* vol;
                float share;
            };
            // The order follows AsmtB: above 20 cm, 14-20 cm, 7-14 cm.
            const Row rows[] = {{a.lblPct20, a.lblVol20, frac(1)},
                                {a.lblPct1420, a.lblVol1420, frac(2)},
                                {a.lblPct714, a.lblVol714, frac(3)}};
            for (const Row& r : rows) {
                r.pct->setText(Q(rt::Format(rt::CSng(100.0 * r.share), "##0.0")));
                r.vol->setText(Q(rt::Format(rt::CSng(double(W) * r.share), "###0.00")));
            }
        }
    });
    // A loader that could not finish has not filled its window.
    return completed && result;
}

}  // namespace

frmAssort& AssortWindow(Session& s) { return Registry(s).Get<frmAssort>(); }

frmAssortUser& AssortUserWindow(Session& s) { return Registry(s).Get<frmAssortUser>(); }

// Copies the five values on construction and keeps a reference to the record, which must outlive
// this object.
KeepAssortState::KeepAssortState(Declarations& d)
    : d_(d), preB_(d.PreB), preN_(d.PreN), topH_(d.TopH), postB_(d.PostB), postN_(d.PostN) {}

// Restores the values on any exit from the scope, including an exception.
KeepAssortState::~KeepAssortState() {
    d_.PreB = preB_;
    d_.PreN = preN_;
    d_.TopH = topH_;
    d_.PostB = postB_;
    d_.PostN = postN_;
}

// Chooses state, volume and caption from the mode and from which state is larger, the larger being
// the stand before thinning. Modes other than 0 and 1 take the last two branches, so the caller
// must reject invalid ones first.
AssortCase AssortCaseOf(int16_t mode, bool rack, bool firstLarger) {
    AssortCase c;
    if (mode == 0) {
        c.volume = Volume::First;
        c.description = firstLarger ? "Crop assortment" : "Post-[Actual]-Thin Crop assortment";
    } else if (mode == 1) {
        c.onSecond = !firstLarger;
        c.description = rack ? "Rack-thin assortment" : "Thinning assortment";
        if (rack) {
            // A rack thinning takes the same proportion of basal area and stocking, so a share of
            // the larger state's volume is used and no thinned partner is passed.
            c.volume = firstLarger ? Volume::FirstShareRemoved : Volume::SecondShareRemoved;
        } else {
            // A selective thinning changes the size mix, so the share model needs both states and
            // the volume is their difference.
            c.withThinning = true;
            c.volume = firstLarger ? Volume::FirstLessSecond : Volume::SecondLessFirst;
        }
    } else if (rack) {
        c.onSecond = !firstLarger;
        c.volume = firstLarger ? Volume::FirstShareLeft : Volume::SecondShareLeft;
        c.description = "Post-rack thin crop assortment";
    } else {
        // The second state is described as it stands, whether it is the larger or the smaller.
        c.onSecond = true;
        c.volume = Volume::Second;
        c.description = firstLarger ? "Post-thin crop assortment" : "Pre-[Actual]-Thin Crop assortment";
        c.describedFirst = firstLarger;
    }
    return c;
}

namespace Misc {

void CheckUserAssortments(Session& s) {
    for (int k = 1; k <= 5; ++k) {
        AssortCategory& p = s.D.UA.Product(k);
        // A zero in either limit must clear both. Passing a zero lower limit on to BigEnd lets the
        // next test handle both cases: 0 and 20 become 0 and 0, unused.
        if (p.SmallEnd == 0) p.BigEnd = 0;
        if (p.BigEnd == 0) {
            p.SmallEnd = 0;
            p.Used = false;
        } else {
            p.Used = true;
        }
    }
}

bool frmAssortLoad(Session& s, float& B1, float& N1, float& H, float& B2, float& N2) {
    return LoadAssortment(s, false, B1, N1, H, B2, N2);
}

bool frmAssortLoadMod(Session& s, float& B1, float& N1, float& H, float& B2, float& N2) {
    return LoadAssortment(s, true, B1, N1, H, B2, N2);
}

}  // namespace Misc
