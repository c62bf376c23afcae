// The heading line of the printed page.
#pragma once

#include <QDateTime>
#include <QString>

// "Tarnel   v1.10", eight spaces, the date as MM-DD-YYYY, two spaces, the time as HH:MM:SS.
QString PrintHeading(const QDateTime& when);
