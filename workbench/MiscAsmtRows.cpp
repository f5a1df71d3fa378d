// The assortment rows appended after an accepted thinning.
#include "MiscThinRows.h"
#include "shared/Session.h"
#include "standtable/ThinLine.h"

namespace Misc {

// A mode digit is left by a crop assortment asked from the main window while
// the thinning window was open. That assortment was shown in its window; the
// stand table gets no row for it. A row there would carry no stand figures,
// would end the table after the thinned row (so the next Grow could not start
// from the thinning and the next Thin would refuse the last row) and would
// break the culmination of the increments and the yield class. So every row
// of the table stays a projection row and rows, records, row flags and yield
// entries stay aligned one to one.
void AppendAsmtRows(Session& s, std::string& modes) {
    (void)s;
    for (char mode : AsmtModeDigits(modes)) {
        // None is appended for any mode.
        (void)mode;
    }
}

}  // namespace Misc
