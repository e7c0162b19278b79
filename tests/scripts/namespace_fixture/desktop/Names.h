#pragma once

// A desktop service declared in the platform's namespace, beside names that
// are where they belong: the check must name this file and the wrong namespace.

namespace Gtk {
class Window;
}

namespace desktop {
void Beep();
}  // namespace desktop

namespace platform {
void Flash(Gtk::Window& window);
}  // namespace platform
