// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One exception guard for every handler of every window: a failure that a
// handler lets through goes to the default error display here, inside the
// slot, because an exception must never unwind through Qt's signal delivery.

#include <QObject>
#include <exception>

#include "gui/application.h"

namespace veltara::gui {

// Connects `signal` of `sender` to the member function `handler` of `form`.
template <typename Sender, typename Signal, typename Form, typename Handler>
void Bind(Sender* sender, Signal signal, Form* form, Handler handler) {
  QObject::connect(sender, signal, form, [form, handler] {
    try {
      (form->*handler)();
    } catch (...) {  // everything: the display names what it knows and says so for the rest
      Application::HandleException(std::current_exception());
    }
  });
}

}  // namespace veltara::gui
