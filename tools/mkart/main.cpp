// mkart OUTPUT_FOLDER: draws the program's icon and bitmaps into PNG files for the build to compile
// in, and the strip's picture Kalvo.bmp that ships next to the program. Needs no display: it draws
// through the off-screen platform.
#include <QGuiApplication>
#include <cstdio>

#include "mkart/artwork.h"

namespace {

// The band fills the 87 by 12 dialog units under the strip at the dialog font's usual base units.
constexpr int kBandWidth = 131;
constexpr int kBandHeight = 18;
// The strip's width in the normal layout with the fonts the program ships with (a narrower strip cuts
// it on the right rather than tiling a sliver of the next copy); tall enough that the strip shows it
// whole at the end of a run.
constexpr int kLogoWidth = 150;
constexpr int kLogoHeight = 720;

bool Save(const QImage& image, const QString& folder, const QString& name, const char* format = "PNG") {
    QString path = folder + QLatin1Char('/') + name;
    if (image.save(path, format)) return true;
    std::fprintf(stderr, "mkart: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkart OUTPUT_FOLDER\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString folder = QString::fromLocal8Bit(argv[1]);

    using namespace kalvo::art;
    bool ok = true;
    for (int size : {16, 32, 48})
        ok &= Save(ProgramIcon(size), folder, QStringLiteral("icon128_%1.png").arg(size));
    ok &= Save(StripBand(kBandWidth, kBandHeight), folder, QStringLiteral("bitmap145.png"));
    ok &= Save(SegmentDigits(), folder, QStringLiteral("bitmap151.png"));
    ok &= Save(StripLogo(kLogoWidth, kLogoHeight), folder, QStringLiteral("Kalvo.bmp"), "BMP");
    return ok ? 0 : 1;
}
