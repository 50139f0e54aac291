// kalvo: imports pictures and movies from memory cards, in a window.

#include <QApplication>

#include "ui/kalvo_app.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return kalvo::KalvoApp(std::move(arguments)).Run();
}
