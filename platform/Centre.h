// Centres a window on its screen.
#pragma once

struct Session;
class QWidget;

namespace Misc {
// Left = (screen width - width) / 2, Top = (screen height - height) / 2, in
// twips; a window larger than the screen gets a negative position. On a
// run-time error: log, show "Unable to complete centering form. Reason: ..."
// and leave the window where it was.
void CentreForm(Session& s, QWidget* w);
}
