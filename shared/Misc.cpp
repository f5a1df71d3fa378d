/*
 * Helpers the windows share for filtering input, copying to the clipboard and showing messages.
 * Titles and messages travel through the session: ModelTitle and the longer ShowMsg overwrite its
 * message fields, and the short ShowMsg displays whatever was stored last.
 */
#include "Misc.h"

#include <algorithm>

#include "Runtime.h"

namespace Misc {

std::string ModelTitle(Session& s) {
    s.D.MsgTitle = std::string(title::Long) + title::ModelInUse + s.D.Model.ModelName;
    return s.D.MsgTitle;
}

namespace {
bool IsDigit(int16_t k) { return k >= 48 && k <= 57; }
}  // namespace

// Leaves KeyAscii untouched, so the caller must use the result; the two filters below write 0 into
// it instead.
int16_t KeyFilter(int16_t& KeyAscii, bool& AllowDot) {
    if (IsDigit(KeyAscii) || KeyAscii == KeyBackspace) return KeyAscii;
    if (KeyAscii == KeyDot && AllowDot) return KeyAscii;
    return 0;
}

int16_t DigitKeyFilter(int16_t& KeyAscii) {
    if (!(IsDigit(KeyAscii) || KeyAscii == KeyBackspace)) KeyAscii = 0;
    return KeyAscii;
}

int16_t DecimalKeyFilter(int16_t& KeyAscii) {
    if (!(IsDigit(KeyAscii) || KeyAscii == KeyBackspace || KeyAscii == KeyDot)) KeyAscii = 0;
    return KeyAscii;
}

bool NumberBoxText(const std::string& text, bool allowDot) {
    for (char c : text)
        if ((c < '0' || c > '9') && !(allowDot && c == '.')) return false;
    return true;
}

bool FilterText(const std::string& text, bool allowOneDot) {
    // "1.2.3" passes NumberBoxText but fails here for its two points; empty text passes both.
    return NumberBoxText(text, allowOneDot) && std::count(text.begin(), text.end(), '.') <= 1;
}

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return text;
}

void PutOnClipboard(Session& s, const std::string& text) {
    s.Clipboard->Clear();
    s.Clipboard->SetText(text);
    if (s.Clipboard->Text() != text) throw rt::RuntimeError(521, "Can't open Clipboard");
}

int ShowMsg(Session& s) {
    // Without a message sink the answer is vbOK, as if OK had been pressed.
    if (!s.Messages) return vbOK;
    return s.Messages->Show(s.D.MsgText, s.D.MsgStyle, s.D.MsgTitle);
}

int ShowMsg(Session& s, const std::string& text, int16_t style, const std::string& title) {
    s.D.MsgText = text;
    s.D.MsgStyle = style;
    s.D.MsgTitle = title;
    return ShowMsg(s);
}

CentredPos CentrePosition(float screenWidth, float screenHeight, float width, float height) {
    CentredPos p;
    // A window wider than the screen gets a negative Left: screen 12000 and width 14000 give
    // -1000.
    p.Left = (screenWidth - width) / 2.0f;
    p.Top = (screenHeight - height) / 2.0f;
    return p;
}

}  // namespace Misc
