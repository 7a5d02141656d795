// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace {

// The design's faces, each followed by the faces that may stand in for it, best first.
QStringList candidates(const QString &designFace)
{
    const QString liberation = QStringLiteral("Liberation Sans");
    const QString arimo = QStringLiteral("Arimo");
    const QString dejaVu = QStringLiteral("DejaVu Sans");
    if (designFace == QLatin1String("MS Sans Serif")) {
#ifdef Q_OS_WIN
        // Windows keeps MS Sans Serif as a bitmap face in a few sizes (which Qt swaps for Arial
        // above 18 pixels); its scalable successor takes its place, as in Windows' own dialogs.
        return {QStringLiteral("Microsoft Sans Serif"), designFace, liberation, arimo, dejaVu};
#else
        return {designFace, QStringLiteral("Microsoft Sans Serif"), liberation, arimo, dejaVu};
#endif
    }
    if (designFace == QLatin1String("Arial"))
        return {designFace, liberation, arimo, dejaVu};
    if (designFace == QLatin1String("Trebuchet MS"))
        return {designFace, QStringLiteral("PT Sans"), liberation, dejaVu};
    return {designFace};
}

} // namespace

QString installedFace(const QString &designFace)
{
    // Only the user-interface thread asks for fonts.
    static QHash<QString, QString> resolved;
    const auto found = resolved.constFind(designFace);
    if (found != resolved.cend())
        return *found;
    const QStringList installed = QFontDatabase::families();
    QString face = designFace;
    for (const QString &candidate : candidates(designFace)) {
        if (installed.contains(candidate, Qt::CaseInsensitive)) {
            face = candidate;
            break;
        }
    }
    // With none of them installed the toolkit is left to find a stand-in for the design's name.
    resolved.insert(designFace, face);
    return face;
}

void installFontSubstitutions()
{
    for (const char *face : {"MS Sans Serif", "Arial", "Trebuchet MS"}) {
        const QString designFace = QString::fromLatin1(face);
        QStringList substitutes = candidates(designFace);
        substitutes.removeAll(designFace);
        QFont::insertSubstitutions(designFace, substitutes);
    }
}

QFont designFont(const QString &face, qreal points, int style)
{
    QFont font(installedFace(face));
    font.setPointSizeF(points);
    font.setBold(style & Bold);
    font.setItalic(style & Italic);
    font.setUnderline(style & Underline);
    return font;
}
