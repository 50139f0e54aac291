#include "ui/shortened_paths.h"

#include <QString>

#include <algorithm>

#include "ui/static_control.h"

namespace kalvo {

namespace {

constexpr QChar kEllipsis(0x2026);

// `path` cut to `keep` characters around an ellipsis, half from its start and half from its end, a
// character outside the Basic Multilingual Plane kept or dropped whole.
QString Shortened(const QString& path, qsizetype keep) {
    if (path.size() <= keep + 1) return path;
    qsizetype head = keep / 2;
    qsizetype tail = keep - head;
    if (head > 0 && path[head - 1].isHighSurrogate()) --head;
    if (tail > 0 && path[path.size() - tail].isLowSurrogate()) --tail;
    return path.left(head) + kEllipsis + path.right(tail);
}

// `text` with each of `paths` shortened to `keep` characters where it first stands after the one
// before it.
QString WithPathsShortened(QString text, const QStringList& paths, qsizetype keep) {
    qsizetype from = 0;
    for (const QString& path : paths) {
        const qsizetype at = text.indexOf(path, from);
        if (at < 0) continue;
        const QString shortened = Shortened(path, keep);
        text.replace(at, path.size(), shortened);
        from = at + shortened.size();
    }
    return text;
}

}  // namespace

std::string ShortenedPaths::Fit(const StaticControl& control, const std::string& text,
                                const std::vector<std::string>& paths) {
    const int room = control.contentsRect().height();
    const auto fits = [&](const QString& shown) { return control.TextSize(shown).height() <= room; };
    const QString whole = QString::fromStdString(text);
    if (paths.empty() || fits(whole)) return text;

    QStringList shown;
    qsizetype longest = 0;
    for (const std::string& path : paths) {
        shown.append(QString::fromStdString(path));
        longest = std::max(longest, shown.back().size());
    }
    // The longest length that fits: shorter paths take no more lines.
    qsizetype fitting = 0;
    qsizetype tooLong = longest;
    while (tooLong - fitting > 1) {
        const qsizetype keep = (fitting + tooLong) / 2;
        (fits(WithPathsShortened(whole, shown, keep)) ? fitting : tooLong) = keep;
    }
    return WithPathsShortened(whole, shown, fitting).toStdString();
}

}  // namespace kalvo
