// The model catalogue: loading a coefficient set into the shared record, the
// model kinds and the threshold basal-area table.
#include <cstring>
#include <string>

#include "engine/EngineSupport.h"
#include "engine/Grow.h"
#include "engine/ModelCatalogue.h"

namespace Grow {

namespace {

using namespace catalogue;

// Looks up by the set number stored in the block, not by position, so blocks may be reordered. A
// number without a block raises the subscript error, which ends the load in GetModel.
const GrowthBlock& FindGrowth(int set) {
    for (const auto& g : kGrowth)
        if (g.set == set) return g;
    rt::Raise(rt::ErrSubscript);
}

const ThinBlock& FindThin(int set) {
    for (const auto& t : kThin)
        if (t.set == set) return t;
    rt::Raise(rt::ErrSubscript);
}

const VolumeBlock& FindVolume(const char* name) {
    // Names are compared as text, so an entry must spell the block's name exactly, including case.
    for (const auto& v : kVolume)
        if (std::strcmp(v.name, name) == 0) return v;
    rt::Raise(rt::ErrSubscript);
}

const AsmtBlock& FindAsmt(const char* name) {
    for (const auto& a : kAsmt)
        if (std::strcmp(a.name, name) == 0) return a;
    rt::Raise(rt::ErrSubscript);
}

void StoreGrowth(ModelParams& m, const CatalogueEntry& e) {
    const GrowthBlock& g = FindGrowth(e.growthSet);
    m.HExp = g.HExp;
    m.Lambda1 = g.Lambda1;
    m.Lambda2 = g.Lambda2;
    m.Off1 = g.Off1;
    m.Off2 = g.Off2;
    m.HAsym = g.HAsym;
    m.T0 = g.T0;
    // Entries without these coefficients leave the values of the previously loaded set in place.
    if (e.storesNlss) {
        m.NlssCoef = e.NlssCoef;
        m.NlssK0 = e.NlssK0;
    }
    // The shared arrays count from 1 and the catalogue tables from 0, hence the shift by one on
    // each index.
    for (int i = 1; i <= 2; ++i) {
        for (int j = 1; j <= 3; ++j) {
            m.ExpFwd(i, j) = g.E[i - 1][j - 1];
            m.ExpInv(i, j) = g.F[i - 1][j - 1];
            m.RMat(i, j) = g.R[i - 1][j - 1];
        }
        for (int j = 1; j <= 2; ++j) m.QMat(i, j) = g.Q[i - 1][j - 1];
        m.SVec(i) = g.S[i - 1];
    }
}

void StoreThinning(ModelParams& m, const CatalogueEntry& e) {
    // A negative thinSet means the entry has no thinning response, and all four coefficients are
    // cleared so none remain from an earlier set.
    for (int i = 0; i <= 3; ++i) m.ThinResp(i) = e.thinSet < 0 ? 0.0 : FindThin(e.thinSet).coef[i];
}

void StoreVolume(ModelParams& m, const CatalogueEntry& e) {
    const VolumeBlock& v = FindVolume(e.volume);
    for (int i = 0; i <= 9; ++i) m.V7(i) = v.b[i];
}

void StoreAssortment(ModelParams& m, const CatalogueEntry& e) {
    const AsmtBlock& a = FindAsmt(e.assortment);
    for (int i = 0; i <= 43; ++i)
        if (a.stored[i]) m.AsmtPar(i) = a.par[i];
}

}  // namespace

bool GetModel(Session& s, int16_t ModelIndex, int16_t /*Part: always the whole set*/) {
    Declarations& d = s.D;
    d.UserAssort = false;
    // The message fields are filled before the index test because ShowMsg is called without a text
    // of its own. They stay filled after a successful load too.
    d.MsgTitle = "MODEL SELECTION";
    d.MsgText = "FAULT - Unknown model selection";
    d.MsgStyle = 48;
    if (ModelIndex < 0 || ModelIndex >= kSets) {
        Misc::ShowMsg(s);
        return false;
    }
    // A failure while storing leaves the blocks stored so far; the set still
    // counts as loaded.
    LogAndLeave(s, loc::Grow_GetModel, [&](int& line) {
        const CatalogueEntry& e = kCatalogue[ModelIndex];
        line = 1;
        d.Model.ModelName = e.caption;
        // Name and index are set before the blocks, so if a lookup fails later they already
        // describe the new set.
        d.Model.ModelIndex = e.index;
        d.UserAssort = e.userAssort;
        line = 2;
        StoreGrowth(d.Model, e);
        line = 3;
        StoreThinning(d.Model, e);
        line = 4;
        StoreVolume(d.Model, e);
        line = 5;
        StoreAssortment(d.Model, e);
    });
    return true;
}

bool IsUnthinned(int16_t modelIndex) {
    static const std::string kUnthinned = "1+3+5+7+9";
    // The plus signs separate the digits, so a two-digit index such as 13 finds no match, while 3
    // does. A two-digit entry added to the text would also match its single digits.
    return kUnthinned.find(std::to_string(modelIndex)) != std::string::npos;
}

bool IsUnthinnedModel(Session& s) { return IsUnthinned(s.D.Model.ModelIndex); }

double HMax(Session& s) {
    const ModelParams& m = s.D.Model;
    // With HAsym 900 and HExp 2 this gives 900 to the power 0.5, or 30 m.
    return rt::Pow(m.HAsym, rt::Div(1.0, m.HExp));
}

void LoadThresholdBA(Session& s) {
    for (int sp = 0; sp <= 4; ++sp)
        for (int h = 10; h <= 30; ++h) s.D.ThresholdBA(sp, h) = catalogue::kThreshold[sp][h - 10];
}

}  // namespace Grow
