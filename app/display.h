// Whether a graphical display can be reached before Qt is asked to open one,
// so that a start without one ends on one clear line rather than Qt's own
// stack of messages.
#pragma once

namespace paraline {

// Prints one line saying what is missing and returns false when the program
// is started on a desktop-less X11/Wayland system without any display.
bool CheckDisplay(int argc, char** argv);

}  // namespace paraline
