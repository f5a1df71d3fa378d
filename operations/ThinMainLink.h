// What the thinning window asks of the main window: the stand-table grid, the
// Grow-from boxes, the thinning columns of the stand table, and the main
// window's Grow and Thin commands, which the thinning loop runs. The main
// window implements it; the thinning window finds it among the loaded
// windows, so the thinning window is built without the main window's code.
#pragma once

#include <cstdint>
#include <string>

class FlexGridData;
struct Session;

class ThinMainLink {
public:
    virtual ~ThinMainLink() = default;

    // The stand-table grid.
    virtual FlexGridData& StandGrid() = 0;
    // Misc.SetGrowFrom: the six Grow-from and Grow-to values into their boxes.
    virtual bool SetGrowFromState(float& Age, float& BasalArea, float& Stocking, float& TopHeight, float& ToAge,
                                  float& ByStep) = 0;
    // Misc.WriteThinLine, Misc.UpdateMAICell, Misc.AppendAsmtRows and
    // Misc.SetGrowFromAfterThin on the stand table's current row.
    virtual void WriteThinLine(int16_t& kind) = 0;
    virtual void UpdateMAICell(int16_t& row) = 0;
    virtual void AppendAsmtRows(std::string& modes) = 0;
    virtual void SetGrowFromAfterThin() = 0;
    // After an accepted thinning: Grow enabled, Thin and Final Harvest
    // disabled, the focus on the Grow-to age and the main window shown.
    virtual void ReadyToGrowOn() = 0;
    // The site index of the Grow-from age and top height into its label;
    // emptied when it cannot be computed.
    virtual void ShowGrowFromSiteIndex() = 0;
    // The main window shown again (the thinning window was left).
    virtual void ShowMainWindow() = 0;
    // The Grow-to age box: its text, and the focus on it.
    virtual std::string GrowToText() = 0;
    virtual void FocusGrowTo() = 0;
    // The Grow step box's text; empty where there is none.
    virtual std::string GrowStepText() { return {}; }
    // The main window's Grow command; true when it appended the projection.
    virtual bool GrowOn() = 0;
    // The main window's Thin command; true when it loaded the last row into
    // the thinning window.
    virtual bool ThinLastRow() = 0;
};

// The main window's side of the thinning window. Run-time error 91 when no
// main window is loaded.
ThinMainLink& MainLink(Session& s);
