// The window registry: each window is built lazily the first time it is
// touched, runs its load step without being shown, and is unloaded (unload
// step, then destroyed later, so a handler still on the stack is never freed).
// The registry keeps the load order for shut-down.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <typeindex>
#include <vector>

#include "EnterKey.h"
#include "shared/Services.h"

class QCloseEvent;

struct Session;

// What every window of the program has besides being a QWidget.
class Form {
public:
    virtual ~Form() = default;
    // The window's load step, run once when the registry builds it.
    virtual void FormLoad() {}
    // The window's unload step; set cancel to keep the window loaded.
    virtual void FormUnload(bool& cancel) { (void)cancel; }
    virtual QWidget* widget() = 0;
};

class WindowRegistry : public WindowRegistryBase {
public:
    explicit WindowRegistry(Session& s) : s_(s) {}
    ~WindowRegistry() override;

    // The loaded window of type W, built and loaded (not shown) when needed.
    // W is a QWidget and a Form with a constructor W(Session&).
    template <class W>
    W& Get() {
        if (Form* f = Find(typeid(W))) return *static_cast<W*>(f);
        W* w = new W(s_);
        Add(typeid(W), w, w);
        w->FormLoad();
        return *w;
    }

    template <class W>
    W* IfLoaded() const {
        return static_cast<W*>(Find(typeid(W)));
    }

    template <class W>
    bool IsLoaded() const {
        return Find(typeid(W)) != nullptr;
    }

    // Runs the unload step; unless cancelled, hides the window and destroys it
    // once control is back in the event loop. Returns false when cancelled.
    template <class W>
    bool Unload() {
        return UnloadForm(Find(typeid(W)));
    }
    bool UnloadForm(Form* f);

    // Loaded windows, first loaded first.
    std::vector<Form*> LoadOrder() const;

    // The registry of a session (null when the windows layer has not set one).
    static WindowRegistry* Of(Session& s);

    // For a window's close event: closing the window unloads it, unless its
    // unload step cancels, which keeps the window open.
    static void UnloadOnClose(Session& s, Form* f, QCloseEvent* ev);

private:
    struct Entry {
        std::type_index type;
        Form* form;
        QPointer<QWidget> widget;
    };
    Form* Find(std::type_index t) const;
    void Add(std::type_index t, Form* f, QWidget* w);

    Session& s_;
    std::vector<Entry> entries_;
    // Enter on a focused button presses it, in every window the registry builds.
    EnterPressesFocusedButton enter_;
};
