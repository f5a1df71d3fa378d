// A handler without an error trap of its own lets a run-time error reach the
// event loop. There it is reported as the runtime reported it, and the
// program goes on instead of ending.
#pragma once

#include <string>
#include <utility>

#include "shared/Runtime.h"
#include "shared/Session.h"

template <class F>
void RunHandler(Session& s, F&& handler) {
    try {
        std::forward<F>(handler)();
    } catch (const rt::RuntimeError& e) {
        if (s.Messages)
            s.Messages->Show("Run-time error '" + std::to_string(e.number()) + "':\r\n\r\n" + e.description(), 48,
                             "KELVRIN");
    }
}
