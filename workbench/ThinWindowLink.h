// What the main window needs from the thinning window, in one place: the
// layout for a single thinning or a loop, and the texts of the boxes the
// refills read. The thinning window fills these in; until it is loaded they
// act on nothing and read empty texts.
#pragma once

#include <string>

struct Session;

namespace ThinLink {

// frmMain.SetThinLoopMode: lays the thinning window out for a loop (true) or a
// single thinning (any other value). Touching the window loads it.
void SetThinLoopMode(Session& s, bool& loop);
// Empties the thinning window's "Thin Every" and "Thin Until" boxes.
void ClearLoopBoxes(Session& s);
// Text of the thinning window's post-thinning stocking box (txtPostN).
std::string PostNText(Session& s);
// Text of the thinning window's frequency box (txtThinFreq).
std::string ThinFreqText(Session& s);

}  // namespace ThinLink
