// The error log and the error traps that feed it.
//
// A trap builds one log line of one of two forms and hands it to
// Misc::WriteErrorLog:
//   1. "Error # :" number "  " description " in line " line location
//   2. "Error " number separator description [" in line " line] location
// "Log and resume" skips the failed statement and runs the next one;
// "log and leave" ends the procedure with the result it holds.
#pragma once

#include <string>
#include <utility>

#include "Runtime.h"
#include "Session.h"

struct TrapSite {
    int form;                 // 1 or 2
    const char* location;     // exactly as logged, leading blanks included
    const char* separator;    // form 2 only: between number and description
    bool withLine;            // whether " in line " and the number are written
};

namespace loc {
// frmMain
inline constexpr TrapSite frmMain_ClearAll{1, " in frmMain.ClearAll()", "", true};
inline constexpr TrapSite frmMain_UseFlexRow{1, " in frmMain.UseFlexRow", "", true};
inline constexpr TrapSite frmMain_cmdAssort_Click{1, " in frmMain.cmdAssort_Click()", "", true};
inline constexpr TrapSite frmMain_cmdFinalCut_Click{1, " in frmMain.cmdFinalCut_Click()", "", true};
inline constexpr TrapSite frmMain_cmdGrow_Click{1, " in frmMain.cmdGrow_Click()", "", true};
inline constexpr TrapSite frmMain_cmdThin_Click{1, " in frmMain.cmdThin_Click()", "", true};
inline constexpr TrapSite frmMain_Load{1, " in frmMain.Load()", "", true};
inline constexpr TrapSite frmMain_FormFmt{1, " in frmMain.FormFmt()", "", true};
inline constexpr TrapSite frmMain_Unload{1, " in frmMain.Unload()", "", true};
inline constexpr TrapSite frmMain_GetGrowFrom{1, " in frmMain.GetGrowFrom()", "", true};
inline constexpr TrapSite frmMain_ChkGrowFromFlds{1, " in frmMain.ChkGrowFromFlds()", "", true};
inline constexpr TrapSite frmMain_ChkGrowFromBnds{1, " in frmMain.ChkGrowFromBnds()", "", true};
inline constexpr TrapSite frmMain_ChkGrowFromBD{1, " in frmMain.ChkGrowFromBD()", "", true};
inline constexpr TrapSite frmMain_FillSummary{1, " in frmMain.FillSummary()", "", true};
inline constexpr TrapSite frmMain_CopyGrid{1, " in frmMain.CopyGrid()", "", true};
inline constexpr TrapSite frmMain_CopySummary{1, " in frmMain.CopySummary()", "", true};
inline constexpr TrapSite frmMain_DelGrid{1, " in frmMain.DelGrid()", "", true};
inline constexpr TrapSite frmMain_mnuModel_Click{1, " in frmMain.mnuModel_Click()", "", true};
inline constexpr TrapSite frmMain_txtFromH_LostFocus{1, " in frmMain.txtFromH_LostFocus()", "", true};
inline constexpr TrapSite frmMain_cmdClear_Click{2, " in procedure cmdClear_Click of Feuille frmMain", "  ", true};
// frmThin
inline constexpr TrapSite frmThin_cmdLoop_Click{1, " in frmThin.cmdLoop_Click()", "", true};
inline constexpr TrapSite frmThin_cmdThin_Click{1, " in frmThin.cmdThin_Click()", "", true};
inline constexpr TrapSite frmThin_cmdAccept_Click{1, " in frmThin.cmdAccept_Click()", "", true};
inline constexpr TrapSite frmThin_chkThinFlds{1, " in frmThin.chkThinFlds()", "", true};
inline constexpr TrapSite frmThin_ShowThin{1, " in frmThin.ShowThin()", "", true};
inline constexpr TrapSite frmThin_cmdClear_Click{1, "  in procedure cmdClear_Click of Feuille frmThin", "", true};
// Grow
inline constexpr TrapSite Grow_BRES{1, " in Grow.BRES()", "", true};
inline constexpr TrapSite Grow_NRES{1, " in Grow.NRES", "", true};
inline constexpr TrapSite Grow_NEWTON{1, " in Grow.NEWTON()", "", true};
inline constexpr TrapSite Grow_PARFB2{1, " in Grow.PARFB2()", "", true};
inline constexpr TrapSite Grow_PARN2B2{1, " in Grow.PARN2B2()", "", true};
inline constexpr TrapSite Grow_TM{1, " in Grow.TM()", "", true};
inline constexpr TrapSite Grow_STATEYR{1, " in Grow.STATEYR()", "", true};
inline constexpr TrapSite Grow_PROJ{1, " in Grow.PROJ()", "", true};
inline constexpr TrapSite Grow_GetV7{1, " in Grow.GetV7()", "", true};
inline constexpr TrapSite Grow_GetVCF{1, " in Grow.GetVCF()", "", true};
inline constexpr TrapSite Grow_GetModel{2, " in procedure GetModel of Module Grow", "  ", false};
// Misc
inline constexpr TrapSite Misc_SetGrowFrom{1, " in Misc.SetGrowFrom()", "", true};
inline constexpr TrapSite Misc_CentreForm{1, " in misc.CentreForm ()", "", true};
inline constexpr TrapSite Misc_AsmtH{1, " in Misc.AsmtH()", "", true};
inline constexpr TrapSite Misc_AsmtB{1, " in Misc.AsmtB()", "", true};
inline constexpr TrapSite Misc_WriteThinLine{1, " in Misc.WriteThinLine()", "", true};
inline constexpr TrapSite Misc_AppendGrid{1, " in Misc.AppendGrid()", "", true};
inline constexpr TrapSite Misc_frmThinLoad{1, " in Misc.frmThinLoad()", "", true};
inline constexpr TrapSite Misc_frmAssortLoad{1, " in Misc.frmAssortLoad()", "", true};
inline constexpr TrapSite Misc_frmAssortLoadMod{1, " in Misc.frmAssortLoadMod()", "", true};
inline constexpr TrapSite Misc_SetGrowFromAfterThin{1, " in Misc.SetGrowFromAfterThin()", "", true};
inline constexpr TrapSite Misc_GetPricesFromFiles{2, " in procedure GetPricesFromFiles of Module Misc", " ", true};
inline constexpr TrapSite Misc_WriteUserDefinedAssortmentsInFile{
    2, "  in procedure WriteUserDefinedAssortmentsInFile of Module Misc", " ", true};
inline constexpr TrapSite Misc_WritePricesInFiles{2, "  in procedure WritePricesInFiles of Module Misc", " ", true};
inline constexpr TrapSite Misc_AjustArraysAfterDelete{2, " in procedure AjustArraysAfterDelete of Module Misc", " ", true};
// frmNPV and mdlNPV
inline constexpr TrapSite frmNPV_CmdCopyToClipboard_Click{1, " in frmNPV.CmdCopyToClipboard_Click()", "", true};
inline constexpr TrapSite frmNPV_LoadNPV_GridWithArray{1, " in frmNPV.LoadNPV_GridWithArray()", "", true};
inline constexpr TrapSite frmNPV_NPV_Grid_KeyPress{1, " in frmNPV.NPV_Grid_KeyPress()", "", true};
inline constexpr TrapSite frmNPV_Form_Load{1, " in frmNPV.Form_Load()", "", true};
inline constexpr TrapSite mdlNPV_ComputeCashFlow{1, " in mdlNPV.ComputeCashFlow()", "", true};
// frmModelChoice (underscore instead of the point)
inline constexpr TrapSite frmModelChoice_Form_Load{1, " in frmModelChoice_Form_Load()", "", true};
inline constexpr TrapSite frmModelChoice_InitModelChoiceForm{1, " in frmModelChoice_InitModelChoiceForm()", "", true};
inline constexpr TrapSite frmModelChoice_cmdGoToMain_Click{1, " in frmModelChoice_cmdGoToMain_Click()", "", true};
inline constexpr TrapSite frmModelChoice_Form_Unload{1, " in frmModelChoice_Form_Unload()", "", true};
// frmAssortUser
inline constexpr TrapSite frmAssortUser_FillTablo{1, " in frmAssortUser.FillTablo()", "", true};
inline constexpr TrapSite frmAssortUser_VerifOverlap{1, " in frmAssortUser.VerifOverlap()", "", true};
inline constexpr TrapSite frmAssortUser_ProductLimitsOK{1, " in frmAssortUser.ProductLimitsOK()", "", false};
}  // namespace loc

namespace Misc {

// Hands message & " " & date & " " & time to the session's error log, which
// appends it and CR LF to "ErrorLog.txt" in the application folder. Never
// throws and never ends the program: a log that cannot be written is skipped.
void WriteErrorLog(Session& s, const std::string& message) noexcept;

}  // namespace Misc

// The log message of a trapped error at a site.
std::string TrapMessage(const TrapSite& site, int number, const std::string& description, int line);

// Writes the log line of a trapped error; the log's entry keeps the site's
// location, the number and the description.
void LogTrap(Session& s, const TrapSite& site, const rt::RuntimeError& e, int line) noexcept;

// "Log and resume": runs one statement; a run-time error is logged and the
// statement is skipped. Returns whether the statement completed.
template <class F>
bool LogAndResume(Session& s, const TrapSite& site, int line, F&& statement) {
    try {
        std::forward<F>(statement)();
        return true;
    } catch (const rt::RuntimeError& e) {
        LogTrap(s, site, e, line);
        return false;
    }
}

// "Log and leave": runs the body, which keeps `line` at the statement it is on;
// a run-time error is logged with that line and the procedure ends. Returns
// whether the body completed.
template <class F>
bool LogAndLeave(Session& s, const TrapSite& site, F&& body) {
    int line = 0;
    try {
        std::forward<F>(body)(line);
        return true;
    } catch (const rt::RuntimeError& e) {
        LogTrap(s, site, e, line);
        return false;
    }
}
