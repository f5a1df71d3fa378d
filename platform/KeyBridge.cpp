#include "KeyBridge.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "shared/Misc.h"

namespace {

class KeyFilterObject : public QObject {
public:
    KeyFilterObject(QObject* parent, KeyFilterFn f) : QObject(parent), filter_(std::move(f)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override {
        if (ev->type() != QEvent::KeyPress || resending_) return QObject::eventFilter(watched, ev);
        auto* ke = static_cast<QKeyEvent*>(ev);
        const QString text = ke->text();
        // Keys without text pass, and so do the box's own editing shortcuts
        // with Ctrl (copy, cut, paste, select all, undo), which put no text
        // in. A key with Alt or Meta that reaches the box is no mnemonic of
        // an enabled control (those are taken before the box sees the key):
        // it is filtered as the plain key.
        if (text.isEmpty()) return false;
        const Qt::KeyboardModifiers mods = ke->modifiers();
        if ((mods & Qt::ControlModifier) && !(mods & (Qt::AltModifier | Qt::MetaModifier))) return false;
        // Tab, Return and Escape produce text but never reached the filter.
        const QChar ch = text.at(0);
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab || ke->key() == Qt::Key_Return ||
            ke->key() == Qt::Key_Enter || ke->key() == Qt::Key_Escape || ke->key() == Qt::Key_Delete)
            return false;
        int16_t code = ke->key() == Qt::Key_Backspace ? int16_t{8}
                                                       : static_cast<int16_t>(ch.unicode() < 0x8000 ? ch.unicode() : 0);
        const int16_t original = code;
        const int16_t kept = filter_(code);
        if (kept == 0) return true;  // swallowed
        if (kept == original) return false;
        // The filter replaced the character: deliver the replacement instead.
        QKeyEvent repl(QEvent::KeyPress, kept == 8 ? Qt::Key_Backspace : Qt::Key_unknown, ke->modifiers(),
                       kept == 8 ? QString() : QString(QChar(kept)));
        resending_ = true;
        QApplication::sendEvent(watched, &repl);
        resending_ = false;
        return true;
    }

private:
    KeyFilterFn filter_;
    bool resending_ = false;
};

}  // namespace

void InstallKeyFilter(QWidget* box, KeyFilterFn filter) {
    box->installEventFilter(new KeyFilterObject(box, std::move(filter)));
}

void InstallNumberFilter(QWidget* box, bool allowDot) {
    InstallKeyFilter(box, [allowDot](int16_t key) {
        bool dot = allowDot;
        return Misc::KeyFilter(key, dot);
    });
}
