#include "ThinWindowLink.h"

#include "shared/Session.h"

// The thinning window is not part of the program yet: nothing to lay out and
// no boxes to read.
namespace ThinLink {

void SetThinLoopMode(Session& s, bool& loop) {
    (void)s;
    (void)loop;
}

void ClearLoopBoxes(Session& s) { (void)s; }

std::string PostNText(Session& s) {
    (void)s;
    return {};
}

std::string ThinFreqText(Session& s) {
    (void)s;
    return {};
}

}  // namespace ThinLink
