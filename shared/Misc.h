// Small routines shared by every window: the title text, the key filters and
// the shared message box.
#pragma once

#include <cstdint>
#include <string>

#include "Session.h"

namespace title {
inline constexpr const char* Long = "KELVRIN --- OSTAN TARVEN MODELS FOR FOREST MANAGMENT";
inline constexpr const char* Short = "OSTAN TARVEN MODELS FOR FOREST MANAGMENT";
inline constexpr const char* App = "KELVRIN";
inline constexpr const char* ModelInUse = "   ---- MODEL IN USE :  ";
}  // namespace title

// Key codes the filters know.
inline constexpr int16_t KeyBackspace = 8;
inline constexpr int16_t KeyDot = 46;

namespace Misc {

// Sets MsgTitle to the long title, "   ---- MODEL IN USE :  " and the model's
// stored name, and returns it.
std::string ModelTitle(Session& s);

// Numeric key filter: digits and Backspace pass, "." only when AllowDot; every
// other key gives 0. Both arguments stay unchanged.
int16_t KeyFilter(int16_t& KeyAscii, bool& AllowDot);
// Digits and Backspace pass; otherwise KeyAscii is set to 0. Returns KeyAscii.
int16_t DigitKeyFilter(int16_t& KeyAscii);
// Digits, Backspace and "." pass; otherwise KeyAscii is set to 0. Returns KeyAscii.
int16_t DecimalKeyFilter(int16_t& KeyAscii);

// Whether a box's text is one KeyFilter lets through key by key: digits, and
// points (any number of them) when AllowDot. No sign, no blank, no exponent,
// no line end. Pasted or dropped text is checked with it where it is read.
bool NumberBoxText(const std::string& text, bool allowDot);
// The same for a box that takes at most one "." (the filters that count the
// points): digits only, or digits and at most one "." when allowOneDot.
bool FilterText(const std::string& text, bool allowOneDot);

// A box's text for one field of a clipboard copy: each TAB, CR or LF (which
// a single-line box holds only when pasted or dropped there) becomes a blank,
// so the copy keeps its lines and fields.
std::string OneLine(std::string text);

// Empties the clipboard and puts the text on it as plain text. A clipboard
// that does not hold the text afterwards (another program holds it) raises
// run-time error 521, "Can't open Clipboard", so that no copy is reported
// as done when it is not.
void PutOnClipboard(Session& s, const std::string& text);

// Shows the shared message (MsgText, MsgStyle, MsgTitle); returns the button.
int ShowMsg(Session& s);
// Sets the shared message and shows it.
int ShowMsg(Session& s, const std::string& text, int16_t style, const std::string& title);

// The centred position of a window on a screen, in twips as 32-bit floats.
struct CentredPos {
    float Left;
    float Top;
};
CentredPos CentrePosition(float screenWidth, float screenHeight, float width, float height);

// The stand a Grow takes from its inputs, bounds included: basal area in
// m2/ha and stocking in stems/ha. A thinning must leave such a stand.
struct GrowRange {
    double low;
    double high;
};
inline constexpr GrowRange GrowBasalArea{10, 100};
inline constexpr GrowRange GrowStocking{100, 5000};

}  // namespace Misc
