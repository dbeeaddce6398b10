// What the program does before and right after Qt starts, apart from the window.
#pragma once

class QCoreApplication;

namespace paraline {

// The application's one id: its desktop entry, icon and AppStream file are
// named after it, and desktops match the running window to them by it.
inline constexpr char kApplicationId[] = "org.paraline.Paraline";

// Prints one line saying what is missing and returns false when the program
// is started on a desktop-less X11/Wayland system without any display, so
// that the pupil's technician sees that rather than Qt's own messages.
bool CheckDisplay(int argc, char** argv);

// Qt's own texts (a field's right-click menu, for instance) in French, when
// Qt's French translations are installed.
void InstallFrenchTranslations(QCoreApplication& application);

}  // namespace paraline
