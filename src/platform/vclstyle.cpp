/*
 * Builds fonts sized in pixels, with Liberation families standing in for three named ones.
 */
#include "vclstyle.h"

namespace platform {

QString mappedFamily(const QString& family) {
    // The comparison is case-sensitive, so "arial" passes through unchanged.
    if (family == QLatin1String("MS Sans Serif") || family == QLatin1String("Arial")) return QStringLiteral("Liberation Sans");
    if (family == QLatin1String("Sylfaen")) return QStringLiteral("Liberation Serif");
    return family;
}

QFont vclFont(const QString& family, int pixelHeight, bool bold) {
    QFont font(mappedFamily(family));
    // Qt ignores a pixel size of zero or below.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}

}  // namespace platform
