#pragma once

class QApplication;

// The parts of the program's start that every front end shares (the program
// itself, the screenshot tool, widget tests), so that they all look alike.
namespace StartUp {

// The four Chinese translations, installed whatever the system language;
// one that does not load translates nothing.
void installTranslations(QApplication &app);
// The application style sheet, the proxy style without focus frames, and
// every window kept within its screen's free area.
void installLook(QApplication &app);

} // namespace StartUp
