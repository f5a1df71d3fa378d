/*
 * entries_ holds the windows in load order, each as a Form pointer beside a QPointer that turns
 * null when the widget is destroyed. Find and LoadOrder test the QPointer before handing out the
 * Form, which has no such guard.
 */
#include "WindowRegistry.h"

#include <QCloseEvent>

#include "shared/Session.h"

WindowRegistry::~WindowRegistry() {
    // Windows still loaded at the end go without their unload step.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->widget) delete it->widget.data();
    entries_.clear();
}

Form* WindowRegistry::Find(std::type_index t) const {
    for (const auto& e : entries_)
        if (e.type == t && e.widget) return e.form;
    return nullptr;
}

void WindowRegistry::Add(std::type_index t, Form* f, QWidget* w) {
    // Forget entries whose window has gone.
    std::erase_if(entries_, [](const Entry& e) { return !e.widget; });
    entries_.push_back({t, f, QPointer<QWidget>(w)});
}

bool WindowRegistry::UnloadForm(Form* f) {
    if (!f) return true;
    bool cancel = false;
    // Runs before the search below, since an unload step may load or unload other windows and so
    // change entries_.
    f->FormUnload(cancel);
    if (cancel) return false;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->form == f) {
            QWidget* w = it->widget.data();
            // Once the entry is gone, Find no longer returns this window, and Get builds a new one
            // even while the old one awaits its deletion.
            entries_.erase(it);
            if (w) {
                w->hide();
                w->deleteLater();
            }
            break;
        }
    }
    return true;
}

std::vector<Form*> WindowRegistry::LoadOrder() const {
    std::vector<Form*> out;
    for (const auto& e : entries_)
        if (e.widget) out.push_back(e.form);
    return out;
}

WindowRegistry* WindowRegistry::Of(Session& s) { return dynamic_cast<WindowRegistry*>(s.Windows.get()); }

void WindowRegistry::UnloadOnClose(Session& s, Form* f, QCloseEvent* ev) {
    WindowRegistry* reg = Of(s);
    // Without a registry the close is accepted and no unload step runs.
    if (reg && !reg->UnloadForm(f))
        ev->ignore();
    else
        ev->accept();
}
