// Feeds the characters typed into a text box to a key filter, as the desktop
// toolkit's KeyPress event did. Keys that produce no text (arrows, Tab,
// Delete, Return, Escape) and the box's editing shortcuts with Ctrl pass
// untouched; keys with Alt or Meta go through the filter like plain keys. The
// filter returns the key code to keep: 0 swallows the key, another code
// replaces the typed character.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

class QWidget;

using KeyFilterFn = std::function<int16_t(int16_t keyAscii)>;

// Installs the filter on the widget; it lives as long as the widget.
void InstallKeyFilter(QWidget* box, KeyFilterFn filter);

// The numeric filter of the number boxes (Misc::KeyFilter) with or without ".".
void InstallNumberFilter(QWidget* box, bool allowDot);
