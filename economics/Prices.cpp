#include "Prices.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "DataFile.h"
#include "shared/ErrorTrap.h"
#include "shared/Runtime.h"

namespace Misc {

namespace {

using datafile::FieldNumber;

// One value of a file's layout: converts its field and stores it; a
// conversion that fails leaves the variable as it was. Returns whether the
// field held a value of its kind (a number field that holds no number gives
// 0 and false).
using ValueFn = std::function<bool(const std::string& field)>;

bool ReadNumber(const std::string& field, double& to) {
    to = FieldNumber(field);
    return rt::IsNumeric(field);
}

bool ReadNumber(const std::string& field, float& to) {
    to = rt::CSng(FieldNumber(field));
    return rt::IsNumeric(field);
}

struct FileLayout {
    const char* name;
    std::vector<ValueFn> values;
    bool* complete;
};

void AddPrices(std::vector<ValueFn>& values, rt::Array<double>& list) {
    for (long i = 0; i < PriceClassCount; ++i)
        values.push_back([&list, i](const std::string& f) { return ReadNumber(f, list(i)); });
}

std::array<double, PriceClassCount> Snapshot(const rt::Array<double>& list) {
    std::array<double, PriceClassCount> a{};
    for (long i = 0; i < PriceClassCount; ++i) a[static_cast<std::size_t>(i)] = list(i);
    return a;
}

bool SameAs(const rt::Array<double>& list, const std::array<double, PriceClassCount>& read) {
    return Snapshot(list) == read;
}

bool SameProducts(const UserAssortments& ua, const std::array<DataFileState::ProductRead, 5>& read) {
    for (long p = 1; p <= 5; ++p) {
        const AssortCategory& a = ua.Product(p);
        const DataFileState::ProductRead& r = read[static_cast<std::size_t>(p - 1)];
        if (a.Name != r.Name || a.SmallEnd != r.SmallEnd || a.BigEnd != r.BigEnd) return false;
    }
    return true;
}

const rt::Array<double>* ListOf(const Declarations& D, int16_t list) {
    switch (list) {
        case 0: return &D.CurPrices;
        case 1: return &D.UsrPrices;
        case 2: return &D.AvNpvPrices;
        case 3: return &D.KvmaPrices;
        default: return nullptr;
    }
}

// Lines of the write procedures: the three price files take 15 statements
// each (open, 13 values, close), the product file 17.
constexpr int StatementsPerPriceFile = PriceClassCount + 2;

void Write(Session& s, const TrapSite& site, const char* fileName, const std::vector<std::string>& lines,
           int firstLine) {
    datafile::WriteLinesSafely(s.AppPath(fileName), lines, firstLine,
                               [&](int line, int number, const std::string& description) {
                                   LogTrap(s, site, rt::RuntimeError(number, description), line);
                               });
}

// The upper limit of a class: the four characters before the caption's
// closing ":" (".074" in "Up to .074:").
double UpperLimit(const char* caption) {
    const std::size_t n = std::strlen(caption);
    return rt::Val(std::string(caption + n - 5, 4));
}

}  // namespace

DataFileState GetPricesFromFiles(Session& s, int16_t /*Which*/) {
    Declarations& D = s.D;
    DataFileState st;

    std::vector<FileLayout> files(5);
    files[0] = {CurPriceFileName, {}, &st.CurComplete};
    AddPrices(files[0].values, D.CurPrices);
    files[1] = {KvmaPriceFileName, {}, &st.KvmaComplete};
    AddPrices(files[1].values, D.KvmaPrices);
    for (long i = 0; i <= 1; ++i)
        files[1].values.push_back([&D, i](const std::string& f) {
            D.KvmaPeriod(i) = f;
            return true;
        });
    files[2] = {UsrPriceFileName, {}, &st.UsrComplete};
    AddPrices(files[2].values, D.UsrPrices);
    files[3] = {AvNpvPriceFileName, {}, &st.AvNpvComplete};
    AddPrices(files[3].values, D.AvNpvPrices);
    files[4] = {AssortmentFileName, {}, &st.AssortComplete};
    for (long p = 1; p <= 5; ++p) {
        auto& values = files[4].values;
        values.push_back([&D, p](const std::string& f) {
            D.UA.Product(p).Name = f;
            return true;
        });
        values.push_back([&D, p](const std::string& f) { return ReadNumber(f, D.UA.Product(p).SmallEnd); });
        values.push_back([&D, p](const std::string& f) { return ReadNumber(f, D.UA.Product(p).BigEnd); });
    }

    const TrapSite& site = loc::Misc_GetPricesFromFiles;
    int line = 0;
    for (FileLayout& file : files) {
        bool complete = true;
        bool stop = false;
        std::optional<datafile::FieldReader> reader;
        ++line;
        try {
            reader.emplace(datafile::ReadWhole(s.AppPath(file.name)));
        } catch (const rt::RuntimeError& e) {
            LogTrap(s, site, e, line);
            complete = false;
            stop = e.number() == rt::ErrFileNotFound;
        }
        for (std::size_t v = 0; v < file.values.size() && !stop; ++v) {
            ++line;
            try {
                if (!reader) throw rt::RuntimeError(datafile::ErrBadFileNumber, "Bad file name or number");
                // A value that is no number, or a line that holds more than
                // one field, was not read as stored: the file is then not
                // complete and is not rewritten from what was made of it.
                if (!file.values[v](reader->Next()) || reader->EndedAtComma()) complete = false;
            } catch (const rt::RuntimeError& e) {
                LogTrap(s, site, e, line);
                complete = false;
                stop = e.number() == rt::ErrPastEnd;
            }
        }
        *file.complete = complete;
        if (stop) break;  // a missing or short file ends the reading
    }

    st.CurRead = Snapshot(D.CurPrices);
    st.UsrRead = Snapshot(D.UsrPrices);
    st.AvNpvRead = Snapshot(D.AvNpvPrices);
    for (long p = 1; p <= 5; ++p) {
        const AssortCategory& a = D.UA.Product(p);
        st.AssortRead[static_cast<std::size_t>(p - 1)] = {a.Name, a.SmallEnd, a.BigEnd};
    }
    return st;
}

void InitPriceEdit(Session& s) { s.D.PricesEditable = false; }

void SelectPriceList(Session& s, int16_t List) {
    const rt::Array<double>* list = ListOf(s.D, List);
    if (!list) return;
    for (long i = 0; i < PriceClassCount; ++i) s.D.ActivePrices(i) = std::fabs((*list)(i));
}

double GetPriceClass(Session& s, double MeanVol) {
    SelectPriceList(s, s.D.PriceList);
    // The classes meet without a gap at three decimals; a volume between two
    // limits belongs to the first class whose upper limit it does not exceed.
    static const std::array<double, PriceClassCount> limits = [] {
        std::array<double, PriceClassCount> l{};
        for (std::size_t i = 0; i + 1 < PriceClassCount; ++i) l[i] = UpperLimit(PriceClassCaptions[i]);
        return l;
    }();
    for (int i = 0; i < PriceClassCount - 1; ++i)
        if (MeanVol <= limits[static_cast<std::size_t>(i)]) return i;
    return PriceClassCount - 1;
}

void WritePricesInFiles(Session& s, int16_t Which, const DataFileState& files) {
    struct Target {
        const char* name;
        const rt::Array<double>& list;
        bool complete;
        const std::array<double, PriceClassCount>& read;
    };
    const Target targets[] = {
        {CurPriceFileName, s.D.CurPrices, files.CurComplete, files.CurRead},
        {UsrPriceFileName, s.D.UsrPrices, files.UsrComplete, files.UsrRead},
        {AvNpvPriceFileName, s.D.AvNpvPrices, files.AvNpvComplete, files.AvNpvRead},
    };
    for (int k = 0; k < 3; ++k) {
        if (Which != 3 && Which != k) continue;
        const Target& t = targets[k];
        // A file not read whole at start keeps its content unless the user
        // changed the list since: its zeros are not stored data.
        if (!t.complete && SameAs(t.list, t.read)) continue;
        std::vector<std::string> lines;
        for (long i = 0; i < PriceClassCount; ++i) lines.push_back(rt::NumText(t.list(i)));
        Write(s, loc::Misc_WritePricesInFiles, t.name, lines, 1 + k * StatementsPerPriceFile);
    }
}

void WriteUserDefinedAssortmentsInFile(Session& s, const DataFileState& files) {
    const UserAssortments& ua = s.D.UA;
    if (!files.AssortComplete && SameProducts(ua, files.AssortRead)) return;
    std::vector<std::string> lines;
    for (long p = 1; p <= 5; ++p) {
        const AssortCategory& a = ua.Product(p);
        lines.push_back(datafile::QuotedText(a.Name));
        lines.push_back(rt::NumText(a.SmallEnd));
        lines.push_back(rt::NumText(a.BigEnd));
    }
    Write(s, loc::Misc_WriteUserDefinedAssortmentsInFile, AssortmentFileName, lines, 1);
}

}  // namespace Misc
