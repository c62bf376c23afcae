#include "output/print_heading.h"

#include "draw/draw_maze.h"

QString PrintHeading(const QDateTime& when) {
    return QString::fromLatin1(ProgramName) + QString::fromLatin1(ProgramVersion) +
           QStringLiteral("        ") + when.toString(QStringLiteral("MM-dd-yyyy")) +
           QStringLiteral("  ") + when.toString(QStringLiteral("HH:mm:ss"));
}
