// Shared by the main-window tests: starting the real main window from a given settings file, and
// looking at the maze, the picture and the settings file it leaves.
#pragma once

#include <QMap>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "support/maze_check.h"

// The settings file of this test program, where the program itself looks for it.
QString SettingsPath();

// Size notifications the main window's handler was sent since StartProgram, the first included.
extern int SizeNotificationCount;
// The command of the last command message the handler was sent since StartProgram; -1 for none.
extern int LastCommand;

// Starts the main window as the program does, from a settings file holding exactly text (no file
// when text is null), and waits until the window is active. Fails the test on a timeout.
bool StartProgram(const QString& settingsText = QString());

// Delivers every event already posted, and those their handling posts, until none is left: what
// a step would still set off has happened when this returns.
void RunPendingEvents();

// Deletes the main window and removes the settings file.
void StopProgram();

// The settings file as key -> value text (value as written, blanks kept), and its raw lines.
QMap<QString, QString> SettingsValues();
QStringList SettingsLines();

// True when every cell of the grid inside the border ring is 0.
bool GridAllWalls();
// A fingerprint of the grid's size and cells.
uint64_t GridHash();

// Empty when the surface picture shows the grid cell by cell in the current colours with both
// markers and the background margins, else the first difference.
QString PictureFault();
// True when every pixel of the picture is the surface's background colour.
bool PictureIsBackground();

// Puts a mark on the picture that only a redraw removes.
void MarkPicture();
bool PictureMarked();
