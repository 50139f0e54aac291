// kalvo: imports pictures and movies from memory cards, in a window.

#include "ui/kalvo_app.h"

int main(int argc, char** argv) { return kalvo::KalvoApp(argc, argv).Run(); }
