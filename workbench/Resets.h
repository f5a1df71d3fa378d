// Starting a projection afresh: the shared reset of the main window, the
// "&Clear All" and "Reset Grow From ..." buttons, and the small routines they
// use.
#pragma once

#include <cstdint>

class frmMain;
struct Session;

// Closes the thinning and NPV windows, empties the inputs, both grids, the
// stand table with its row flags, the yield table and the cash flow, zeroes
// the recorded timber revenues and leaves only Grow enabled. The stand-table
// header row stays without captions until the caller writes it.
void ClearAll(Session& s, frmMain& m);
// "&Clear All": ClearAll, the header row, the Forest ID boxes and the loop boxes.
void cmdClear_Click(Session& s, frmMain& m);
// "Reset Grow From ...": ClearAll, the header row, the stand table shown
// instead of the summary; the Forest ID boxes are kept.
void cmdTest_Click(Session& s, frmMain& m);
// The tooltip of "Reset Grow From ...", set on every mouse move over it.
void cmdTest_MouseMove(Session& s, frmMain& m);

namespace Misc {
// Unloads the windows named "frmNPV" and "frmThin", the last loaded first.
void UnloadThinAndNPV(Session& s);
// Mode 1 shows the stand table, mode 10 the summary; any other mode changes
// nothing.
void SwitchGrid(Session& s, int16_t& mode);
}  // namespace Misc
