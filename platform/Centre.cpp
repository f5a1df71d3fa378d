/*
 * Moves a window to the middle of its screen, measuring in pixels, letting CentrePosition work in
 * twips and turning the answer back into pixels for the move.
 */
#include "Centre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "Twips.h"
#include "shared/ErrorTrap.h"
#include "shared/Misc.h"

namespace Misc {

void CentreForm(Session& s, QWidget* w) {
    int line = 0;
    try {
        line = 1;
        if (!w) rt::Raise(rt::ErrInvalidCall);
        const QScreen* sc = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        if (!sc) rt::Raise(rt::ErrInvalidCall);
        const QRect screen = sc->geometry();
        // The frame counts the title bar and borders, and move() places that same frame.
        const QRect frame = w->frameGeometry();
        line = 2;
        const CentredPos p = CentrePosition(rt::CSng(PixelsToTwips(screen.width(), w)),
                                            rt::CSng(PixelsToTwips(screen.height(), w)),
                                            rt::CSng(PixelsToTwips(frame.width(), w)),
                                            rt::CSng(PixelsToTwips(frame.height(), w)));
        line = 3;
        // The position is relative to the screen, so its origin is added: 560 on a screen starting
        // at 1920 becomes 2480.
        w->move(screen.left() + TwipsToPixels(p.Left, w), screen.top() + TwipsToPixels(p.Top, w));
    } catch (const rt::RuntimeError& e) {
        LogTrap(s, loc::Misc_CentreForm, e, line);
        ShowMsg(s, "Unable to complete centering form. Reason: " + e.description() + ".", 48, title::App);
    }
}

}  // namespace Misc
