#include "Prices.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "DataFile.h"
#include "shared/ErrorTrap.h"
#include "shared/Runtime.h"

namespace Misc {

namespace {

using datafile::FieldNumber;

// The name a file holding a value that could not be read is kept under.
constexpr const char* UnreadableSuffix = ".unreadable";

std::string Quote(const std::string& name) { return "\"" + name + "\""; }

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
    bool* sound;   // one per value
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

template <std::size_t N>
bool Any(const std::array<bool, N>& flags) {
    for (bool f : flags)
        if (f) return true;
    return false;
}

template <std::size_t N>
bool AllSound(const std::array<bool, N>& sound) {
    for (bool f : sound)
        if (!f) return false;
    return true;
}

std::array<bool, PriceClassCount> Changed(const rt::Array<double>& list,
                                          const std::array<double, PriceClassCount>& read) {
    std::array<bool, PriceClassCount> c{};
    for (long i = 0; i < PriceClassCount; ++i)
        c[static_cast<std::size_t>(i)] = list(i) != read[static_cast<std::size_t>(i)];
    return c;
}

std::array<bool, 15> ChangedProducts(const UserAssortments& ua,
                                     const std::array<DataFileState::ProductRead, 5>& read) {
    std::array<bool, 15> c{};
    for (std::size_t p = 0; p < 5; ++p) {
        const AssortCategory& a = ua.Product(static_cast<long>(p) + 1);
        c[3 * p] = a.Name != read[p].Name;
        c[3 * p + 1] = a.SmallEnd != read[p].SmallEnd;
        c[3 * p + 2] = a.BigEnd != read[p].BigEnd;
    }
    return c;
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

// Writes one file at exit. A file holding a value the reading could not take
// is first kept beside it as "<name>.unreadable" (`keepOld`), which is
// logged. An edit that could not be written joins `unsaved`.
void Write(Session& s, const TrapSite& site, const char* fileName, const std::vector<std::string>& lines,
           int firstLine, bool keepOld, bool edited, std::vector<UnsavedEdit>& unsaved) {
    const std::string path = s.AppPath(fileName);
    const datafile::WriteOutcome out = datafile::WriteLinesSafely(
        path, lines, firstLine,
        [&](int line, int number, const std::string& description) {
            LogTrap(s, site, rt::RuntimeError(number, description), line);
        },
        keepOld ? path + UnreadableSuffix : std::string());
    if (out.replaced && !out.keptAs.empty())
        WriteErrorLog(s, Quote(fileName) + " held a value that could not be read: its old content is kept as " +
                             Quote(std::filesystem::path(out.keptAs).filename().string()) +
                             " and the accepted values are written to it");
    if (!out.replaced && edited) unsaved.push_back({fileName, out.why});
}

// The upper limit of a class: the four characters before the caption's
// closing ":" (".074" in "Up to .074:").
double UpperLimit(const char* caption) {
    const std::size_t n = std::strlen(caption);
    return rt::Val(std::string(caption + n - 5, 4));
}

}  // namespace

DataFileState* DataFiles(Session& s) { return dynamic_cast<DataFileState*>(s.Files.get()); }

DataFileState& GetPricesFromFiles(Session& s, int16_t /*Which*/) {
    Declarations& D = s.D;
    DataFileState st;

    std::vector<FileLayout> files(5);
    // The private-sector file is never written: nothing keeps its soundness.
    std::array<bool, PriceClassCount + 2> kvmaSound{};
    files[0] = {CurPriceFileName, {}, &st.CurComplete, st.CurSound.data()};
    AddPrices(files[0].values, D.CurPrices);
    files[1] = {KvmaPriceFileName, {}, &st.KvmaComplete, kvmaSound.data()};
    AddPrices(files[1].values, D.KvmaPrices);
    for (long i = 0; i <= 1; ++i)
        files[1].values.push_back([&D, i](const std::string& f) {
            D.KvmaPeriod(i) = f;
            return true;
        });
    files[2] = {UsrPriceFileName, {}, &st.UsrComplete, st.UsrSound.data()};
    AddPrices(files[2].values, D.UsrPrices);
    files[3] = {AvNpvPriceFileName, {}, &st.AvNpvComplete, st.AvNpvSound.data()};
    AddPrices(files[3].values, D.AvNpvPrices);
    files[4] = {AssortmentFileName, {}, &st.AssortComplete, st.AssortSound.data()};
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
    // Statement lines run on through the files: each has its opening and one
    // statement per value.
    int firstLine = 1;
    for (FileLayout& file : files) {
        const std::size_t count = file.values.size();
        bool complete = true;
        bool stop = false;
        bool split = false;   // a line held more than one field: the values after it moved
        // The first line of the file that holds a value that could not be read.
        auto unreadableAt = [&](int fileLine) { st.UnreadableAt.emplace(file.name, fileLine); };
        std::optional<datafile::FieldReader> reader;
        try {
            reader.emplace(datafile::ReadWhole(s.AppPath(file.name)));
        } catch (const rt::RuntimeError& e) {
            LogTrap(s, site, e, firstLine);
            complete = false;
            stop = e.number() == rt::ErrFileNotFound;
            if (!stop) unreadableAt(0);
        }
        // Values of a missing file, or past the end of a short one, are absent.
        for (std::size_t v = 0; v < count; ++v) file.sound[v] = stop;
        for (std::size_t v = 0; v < count && !stop; ++v) {
            const int line = firstLine + 1 + static_cast<int>(v);
            try {
                if (!reader) throw rt::RuntimeError(datafile::ErrBadFileNumber, "Bad file name or number");
                const std::string field = reader->Next();
                const int fileLine = reader->Line();
                bool number = false;
                try {
                    number = file.values[v](field);
                } catch (const rt::RuntimeError&) {
                    unreadableAt(fileLine);
                    throw;
                }
                // A number field that holds no number is taken as 0; the log
                // tells why.
                if (!number) LogTrap(s, site, rt::RuntimeError(rt::ErrTypeMismatch), line);
                // A value that is no number, or a line that holds more than
                // one field, was not read as stored: the file is then not
                // complete and is not rewritten from what was made of it
                // without keeping it.
                split = split || reader->EndedAtComma();
                file.sound[v] = number && !split;
                if (!file.sound[v]) {
                    complete = false;
                    unreadableAt(fileLine);
                }
            } catch (const rt::RuntimeError& e) {
                LogTrap(s, site, e, line);
                complete = false;
                stop = e.number() == rt::ErrPastEnd;   // a short file ends its own reading
                for (std::size_t w = v; w < count; ++w) file.sound[w] = stop && !split;
            }
        }
        *file.complete = complete;
        firstLine += 1 + static_cast<int>(count);
    }

    st.CurRead = Snapshot(D.CurPrices);
    st.UsrRead = Snapshot(D.UsrPrices);
    st.AvNpvRead = Snapshot(D.AvNpvPrices);
    for (long p = 1; p <= 5; ++p) {
        const AssortCategory& a = D.UA.Product(p);
        st.AssortRead[static_cast<std::size_t>(p - 1)] = {a.Name, a.SmallEnd, a.BigEnd};
    }
    auto kept = std::make_unique<DataFileState>(std::move(st));
    DataFileState& record = *kept;
    s.Files = std::move(kept);
    return record;
}

std::string StartupNotice(const DataFileState& files) {
    const std::pair<const char*, bool> all[] = {{CurPriceFileName, files.CurComplete},
                                                {KvmaPriceFileName, files.KvmaComplete},
                                                {UsrPriceFileName, files.UsrComplete},
                                                {AvNpvPriceFileName, files.AvNpvComplete},
                                                {AssortmentFileName, files.AssortComplete}};
    std::string names;
    int count = 0;
    for (const auto& [name, complete] : all) {
        if (complete) continue;
        names += Quote(name) + "\r\n";
        ++count;
    }
    if (count == 0) return {};
    return std::string(count == 1 ? "This file could not be read completely:" : "These files could not be read completely:") +
           "\r\n" + names + (count == 1 ? "Its" : "Their") + " missing values are shown as 0 until entered.";
}

void NoticeBeforeEdit(Session& s, const char* fileName) {
    DataFileState* files = DataFiles(s);
    if (!files) return;
    const auto at = files->UnreadableAt.find(fileName);
    if (at == files->UnreadableAt.end() || !files->Told.insert(fileName).second) return;
    const std::string kept = std::filesystem::path(datafile::FreeName(s.AppPath(fileName) + UnreadableSuffix))
                                 .filename()
                                 .string();
    const bool products = std::string(fileName) == AssortmentFileName;
    std::string text = at->second > 0 ? Quote(fileName) + " holds a value that could not be read (line " +
                                            std::to_string(at->second) + ")."
                                      : Quote(fileName) + " could not be read.";
    text += "\r\nWhen the program ends, that file is kept as it is under the name " +
            Quote(kept.empty() ? std::string(fileName) + UnreadableSuffix : kept) + " and the accepted " +
            (products ? "products" : "prices") + " are written to " + Quote(fileName) + ".";
    if (s.Messages) s.Messages->Show(text, 48, "");
}

std::string UnsavedNotice(const std::vector<UnsavedEdit>& unsaved) {
    if (unsaved.empty()) return {};
    std::string text = "The accepted changes to these files could not be saved and are lost:";
    for (const UnsavedEdit& u : unsaved) text += "\r\n" + Quote(u.File) + ": " + u.Why + ".";
    return text;
}

void InitPriceEdit(Session& s) { s.D.PricesEditable = false; }

void SelectPriceList(Session& s, int16_t List) {
    const rt::Array<double>* list = ListOf(s.D, List);
    if (!list) return;
    for (long i = 0; i < PriceClassCount; ++i) s.D.ActivePrices(i) = std::fabs((*list)(i));
}

double GetPriceClass(Session& s, double MeanVol) {
    if (s.LoadPriceWindow)
        s.LoadPriceWindow();
    else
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

std::vector<UnsavedEdit> WritePricesInFiles(Session& s, int16_t Which, const DataFileState& files) {
    struct Target {
        const char* name;
        const rt::Array<double>& list;
        bool complete;
        const std::array<double, PriceClassCount>& read;
        const std::array<bool, PriceClassCount>& sound;
    };
    const Target targets[] = {
        {CurPriceFileName, s.D.CurPrices, files.CurComplete, files.CurRead, files.CurSound},
        {UsrPriceFileName, s.D.UsrPrices, files.UsrComplete, files.UsrRead, files.UsrSound},
        {AvNpvPriceFileName, s.D.AvNpvPrices, files.AvNpvComplete, files.AvNpvRead, files.AvNpvSound},
    };
    std::vector<UnsavedEdit> unsaved;
    for (int k = 0; k < 3; ++k) {
        if (Which != 3 && Which != k) continue;
        const Target& t = targets[k];
        // A file not read whole at start is rewritten only when the user
        // changed the list since; when it held a value that could not be
        // read, its old bytes are kept beside it first.
        const bool edited = Any(Changed(t.list, t.read));
        if (!t.complete && !edited) continue;
        std::vector<std::string> lines;
        for (long i = 0; i < PriceClassCount; ++i) lines.push_back(rt::NumText(t.list(i)));
        Write(s, loc::Misc_WritePricesInFiles, t.name, lines, 1 + k * StatementsPerPriceFile, !AllSound(t.sound),
              edited, unsaved);
    }
    return unsaved;
}

std::vector<UnsavedEdit> WriteUserDefinedAssortmentsInFile(Session& s, const DataFileState& files) {
    const UserAssortments& ua = s.D.UA;
    std::vector<UnsavedEdit> unsaved;
    const bool edited = Any(ChangedProducts(ua, files.AssortRead));
    if (!files.AssortComplete && !edited) return unsaved;
    std::vector<std::string> lines;
    for (long p = 1; p <= 5; ++p) {
        const AssortCategory& a = ua.Product(p);
        lines.push_back(datafile::QuotedText(a.Name));
        lines.push_back(rt::NumText(a.SmallEnd));
        lines.push_back(rt::NumText(a.BigEnd));
    }
    Write(s, loc::Misc_WriteUserDefinedAssortmentsInFile, AssortmentFileName, lines, 1, !AllSound(files.AssortSound),
          edited, unsaved);
    return unsaved;
}

}  // namespace Misc
