#include "ui/display_start.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace kalvo {

namespace {

QStringList& HeldMessages() {
    static QStringList held;
    return held;
}

// Qt's failure to open its platform is its one fatal message while the application starts; the
// process is ended here, before Qt would abort it.
void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs("kalvo: no display: use kalvo-cli\n", stderr);
        std::fflush(stderr);
        std::_Exit(kNoDisplayStatus);
    }
    HeldMessages().append(qFormatLogMessage(type, context, text));
}

}  // namespace

std::unique_ptr<QApplication> StartOnDisplay(int& argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(HoldOrEnd);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const QString& message : std::exchange(HeldMessages(), QStringList()))
        std::fprintf(stderr, "%s\n", qPrintable(message));
    return application;
}

}  // namespace kalvo
