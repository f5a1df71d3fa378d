// The model in use: the Model menu, the hand-over from the model-choice
// window, the model warnings, and the other items of the File and Info menus.
#pragma once

#include <cstdint>
#include <string>

class frmMain;
struct Session;

// The last step of the start-up: hides the main window and shows the
// model-choice window (not modal).
void ShowModelChoice(Session& s);

// Model menu item Index: when it is another model, resets the projection and
// loads that model (menu tick, correction factor, caption); in every case
// rewrites the stand-table header row and re-creates the cash-flow arrays.
void mnuModel_Click(Session& s, frmMain& m, int16_t Index);
// The model-choice window's hand-over: the Model menu handler and nothing else.
void SetModelFromfrmModelChoice(Session& s, frmMain& m, int16_t Index);

// The model warnings notice, and its text for the model in use.
void Warn(Session& s, frmMain& m);
std::string WarnText(Session& s);

void mnuFileExit_Click(Session& s, frmMain& m);
void mnuHelpAbout_Click(Session& s, frmMain& m);
void mnuHelpWarnings_Click(Session& s, frmMain& m);

// Connects the File, Model and Info menu items and the two reset buttons of
// the main window to their handlers. Called once when the main window is built.
void ConnectModelMenuAndResets(Session& s, frmMain& m);
