// The rows an accepted thinning writes into the stand table: the thinning
// line of the thinned row and the assortment rows asked for meanwhile.
#pragma once

#include <cstdint>
#include <string>

struct Session;

namespace Misc {

// Kind 1: the thinning line of the stand table's last row (columns 7 to 23,
// RemovedDbh, YieldTab, TimberRev); any other kind writes nothing. Then no
// thinning is the first any more. A failure is logged and ends the line.
void WriteThinLine(Session& s, int16_t& kind);

// The assortment rows for the modes 0, 1 and 2 found in `modes`, in
// ascending order, each once.
void AppendAsmtRows(Session& s, std::string& modes);

}  // namespace Misc
