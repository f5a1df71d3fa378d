// The routines of module Misc that work on the thinning window: loading a
// stand-table row into it, its two input modes and the emptying of its input
// boxes; and the main window's two layouts of it.
#pragma once

#include <string>

class FlexGridData;
class frmThin;
struct Session;

// The thinning window, loaded (not shown) when it is not.
frmThin& ThinWindow(Session& s);

// A mean DBH cut (not rounded) to 0.1 cm.
double CutTenth(double dbh);

namespace Misc {

// Loads the current row of the stand-table grid into the thinning window: the
// stand before the thinning (PreB, PreN, PreV, TopH) and, for a row that
// already carries a removal, the removal and the stand after it. The window
// remembers the row. False when the loading could not be completed (logged).
bool frmThinLoad(Session& s, const FlexGridData& flxMain);

// True: the thinning is prescribed by the volume removal only. Any other value:
// by basal area and stocking (removal or post-thinning boxes).
void SetThinInputMode(Session& s, bool& byVolume);

// Empties the three removal and the three post-thinning boxes.
void ClearThinFields(Session& s);

}  // namespace Misc

// frmMain.SetThinLoopMode: the thinning window laid out for a loop (true:
// 12900 twips wide, loop frame shown and enabled, "Activate Loop" ticked) or
// for a single thinning (any other value: 8745 twips, frame hidden and
// disabled, box not ticked). Touching the window loads it.
void SetThinLoopMode(Session& s, bool& loop);

// The loop boxes of the thinning window: emptied, and read by the refills.
void ClearThinLoopBoxes(Session& s);
std::string ThinPostNText(Session& s);
// The thinning frequency as it counts for the next Grow-to age: the text of
// the frequency box while the loop frame is enabled, otherwise empty (a
// frequency left in the hidden frame sets nothing).
std::string ThinFreqText(Session& s);

// The main window's side of the thinning window, or null when no window of
// the session offers it.
class ThinMainLink;
ThinMainLink* FindMainLink(Session& s);
