// The assortment rows appended after an accepted thinning.
#include "MiscThinRows.h"
#include "shared/Session.h"
#include "standtable/ThinLine.h"

namespace Misc {

void AppendAsmtRows(Session& s, std::string& modes) {
    (void)s;
    for (char mode : AsmtModeDigits(modes)) {
        // An assortment row holds nothing of its own yet: none is appended.
        (void)mode;
    }
}

}  // namespace Misc
