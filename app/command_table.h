// The program's commands as one table, read by the whole program: every toolbar item, every item
// of the Settings popup menu and every keyboard accelerator, with its texts, icon, key and style.
// Each edition builds its toolbar, menu, tooltips and accelerators by walking this table and holds
// no texts of its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/ids.h"

// Where a row appears: on the toolbar, in the Settings popup menu, or only as a key.
enum class CommandPlace : uint8_t { Toolbar, Menu, Key };

// A toolbar row is a push, check or split drop-down button, or a gap; a menu row is an item
// (Push) or a separator line (Gap).
enum class CommandStyle : uint8_t { Push, Check, DropDown, Gap };

// Accelerator flags as the Windows interface numbers them: the key alone, or with Ctrl only.
inline constexpr uint8_t KeyAlone = 1;     // FVIRTKEY
inline constexpr uint8_t KeyWithCtrl = 9;  // FVIRTKEY | FCONTROL
inline constexpr uint8_t KeyCtrlBit = 8;   // FCONTROL

// Keys by their Windows virtual-key code: a letter's is its upper-case ASCII code.
inline constexpr uint16_t KeyF1 = 0x70;

struct CommandKey {
    int entry = -1;  // its place in the accelerator table; -1: the command has no key
    uint8_t flags = 0;
    uint16_t key = 0;
};

struct Command {
    CommandPlace place;
    CommandStyle style;
    int command;           // 0 for a gap
    const char* label;     // the toolbar button's label, below its icon
    const char* icon;      // the button's icon resource (names match without regard to case)
    int image;             // the icon's index in the toolbar's image list
    const char* tooltip;   // the toolbar button's tooltip
    const char* menuText;  // the menu item's text; its shortcut column follows from its key
    CommandKey key;
};

inline constexpr int ToolbarIconSize = 24;
inline constexpr int ToolbarGapWidth = 19;

// A row's accelerator: {its entry in the accelerator table, KeyAlone or KeyWithCtrl, its key}.
// clang-format off
inline constexpr Command Commands[] = {
//  place                  style                   command           label       icon         image tooltip                           menu text               accelerator
    {CommandPlace::Toolbar, CommandStyle::Push,     ID_NEW,           "New",      "xnew",      0,  "Create New Maze",                nullptr,                {1, KeyWithCtrl, 'N'}},
    {CommandPlace::Toolbar, CommandStyle::Gap,      0,                nullptr,    nullptr,     -1, nullptr,                          nullptr,                {}},
    {CommandPlace::Toolbar, CommandStyle::Push,     ID_COPY,          "Copy",     "xcopy",     1,  "Copy Maze Image to Clipboard",   nullptr,                {2, KeyWithCtrl, 'C'}},
    {CommandPlace::Toolbar, CommandStyle::Push,     ID_PRINT,         "Print",    "xxprint",   2,  "Print Maze",                     nullptr,                {3, KeyWithCtrl, 'P'}},
    {CommandPlace::Toolbar, CommandStyle::Gap,      0,                nullptr,    nullptr,     -1, nullptr,                          nullptr,                {}},
    {CommandPlace::Toolbar, CommandStyle::Check,    ID_LOCK,          "Lock",     "xlock",     5,  "Lock Maze (No Changes Allowed)", nullptr,                {}},
    {CommandPlace::Toolbar, CommandStyle::Gap,      0,                nullptr,    nullptr,     -1, nullptr,                          nullptr,                {}},
    {CommandPlace::Toolbar, CommandStyle::DropDown, ID_SETTINGS,      "Settings", "xsettings", 3,  "Settings",                       nullptr,                {}},
    {CommandPlace::Toolbar, CommandStyle::Push,     ID_HELP,          "Help",     "xhelp",     4,  "Open Online Help Page",          nullptr,                {0, KeyAlone, KeyF1}},
    {CommandPlace::Menu,    CommandStyle::Push,     ID_BGCOLOR,       nullptr,    nullptr,     -1, nullptr,                          "Background Color",     {}},
    {CommandPlace::Menu,    CommandStyle::Push,     ID_WALLCOLOR,     nullptr,    nullptr,     -1, nullptr,                          "Wall Color",           {}},
    {CommandPlace::Menu,    CommandStyle::Push,     ID_DEFAULTCOLORS, nullptr,    nullptr,     -1, nullptr,                          "Default Colors",       {}},
    {CommandPlace::Menu,    CommandStyle::Gap,      0,                nullptr,    nullptr,     -1, nullptr,                          nullptr,                {}},
    {CommandPlace::Menu,    CommandStyle::Push,     ID_BORDER,        nullptr,    nullptr,     -1, nullptr,                          "Increase Border Size", {5, KeyWithCtrl, 'W'}},
    {CommandPlace::Key,     CommandStyle::Push,     ID_LOCKKEY,       nullptr,    nullptr,     -1, nullptr,                          nullptr,                {4, KeyWithCtrl, 'L'}},
};
// clang-format on

// The number of accelerators and of toolbar images in the table.
inline constexpr int AcceleratorCount = [] {
    int count = 0;
    for (const Command& row : Commands)
        count += row.key.entry >= 0;
    return count;
}();
inline constexpr int ToolbarImageCount = [] {
    int count = 0;
    for (const Command& row : Commands)
        count += row.image >= 0;
    return count;
}();

// Each number from 0 to count - 1 is given by exactly one row: with count the rows giving a number
// from 0 on, no number is out of range or given twice.
template <typename Number>
constexpr bool EachNumberOnce(Number number, int count) {
    for (int n = 0; n < count; ++n) {
        int rows = 0;
        for (const Command& row : Commands)
            rows += number(row) == n;
        if (rows != 1) return false;
    }
    return true;
}
static_assert(EachNumberOnce([](const Command& row) { return row.key.entry; }, AcceleratorCount),
              "every accelerator entry from 0 to AcceleratorCount - 1 given by one row");
static_assert(EachNumberOnce([](const Command& row) { return row.image; }, ToolbarImageCount),
              "every toolbar image from 0 to ToolbarImageCount - 1 given by one row");
static_assert(
    [] {
        for (const Command& row : Commands) {
            const bool button =
                row.place == CommandPlace::Toolbar && row.style != CommandStyle::Gap;
            if (button != (row.image >= 0) || button != (row.icon != nullptr)) return false;
        }
        return true;
    }(),
    "an image and its icon on every toolbar button, on no other row");

// One entry of the accelerator table, as the Windows interface lays it out.
struct Accelerator {
    uint8_t flags;
    uint16_t key;
    uint16_t command;
};

// The accelerators in table order: entry 0 first.
std::array<Accelerator, AcceleratorCount> AcceleratorTable();

// The icon resources in image-list order.
std::array<const char*, ToolbarImageCount> ToolbarImageIcons();

// A toolbar button's tooltip by its command; empty for anything but a toolbar button's command.
const char* TooltipText(int command);

// A command's key as a menu's shortcut column shows it ("Ctrl-W", "F1"); empty without a key.
std::string ShortcutText(int command);

// A menu row's whole text: its menu text and, after a TAB, its shortcut column if it has a key.
std::string MenuItemText(const Command& row);
