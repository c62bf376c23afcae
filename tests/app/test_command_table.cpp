// The command table that both editions build their toolbar, menu, tooltips and accelerators from.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/command_table.h"

namespace {

// The pointers lead into the table itself, and the rows keep its order, which the tests below
// compare position by position.
std::vector<const Command*> RowsIn(CommandPlace place) {
    std::vector<const Command*> rows;
    for (const Command& row : Commands)
        if (row.place == place) rows.push_back(&row);
    return rows;
}

// Lets null and text be compared by content: two char pointers would compare by address, and a
// std::string cannot be built from null.
std::string Text(const char* text) {
    return text ? text : "(none)";
}

}  // namespace

// Pins the toolbar rows field by field, gaps included, so a reordered, added or reworded button
// has to be changed here as well.
TEST(CommandTable, ToolbarItemsLeftToRight) {
    const struct {
        CommandStyle style;
        int command;
        const char* label;
        const char* icon;
        int image;
        const char* tooltip;
    } expected[] = {
        {CommandStyle::Push, ID_NEW, "New", "xnew", 0, "Create New Maze"},
        {CommandStyle::Gap, 0, nullptr, nullptr, -1, nullptr},
        {CommandStyle::Push, ID_COPY, "Copy", "xcopy", 1, "Copy Maze Image to Clipboard"},
        {CommandStyle::Push, ID_PRINT, "Print", "xxprint", 2, "Print Maze"},
        {CommandStyle::Gap, 0, nullptr, nullptr, -1, nullptr},
        {CommandStyle::Check, ID_LOCK, "Lock", "xlock", 5, "Lock Maze (No Changes Allowed)"},
        {CommandStyle::Gap, 0, nullptr, nullptr, -1, nullptr},
        {CommandStyle::DropDown, ID_SETTINGS, "Settings", "xsettings", 3, "Settings"},
        {CommandStyle::Push, ID_HELP, "Help", "xhelp", 4, "Open Online Help Page"},
    };
    const std::vector<const Command*> rows = RowsIn(CommandPlace::Toolbar);
    // Stops the test on a different count, since the loop below indexes both arrays by the same i.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("toolbar item " + std::to_string(i + 1));
        EXPECT_EQ(rows[i]->style, expected[i].style);
        EXPECT_EQ(rows[i]->command, expected[i].command);
        EXPECT_EQ(Text(rows[i]->label), Text(expected[i].label));
        EXPECT_EQ(Text(rows[i]->icon), Text(expected[i].icon));
        EXPECT_EQ(rows[i]->image, expected[i].image);
        EXPECT_EQ(Text(rows[i]->tooltip), Text(expected[i].tooltip));
        EXPECT_EQ(rows[i]->menuText, nullptr);
        // A button's tooltip is asked for by its command.
        EXPECT_EQ(std::string(TooltipText(expected[i].command)),
                  expected[i].tooltip ? expected[i].tooltip : "");
    }
    // The image numbers do not follow the toolbar's order: Lock stands before Settings and Help
    // but has image 5, after their 3 and 4. The icon list must follow the image numbers, or
    // buttons would show each other's pictures.
    EXPECT_EQ(ToolbarImageIcons(), (std::array<const char*, 6>{"xnew", "xcopy", "xxprint",
                                                               "xsettings", "xhelp", "xlock"}))
        << "icons in image-list order";
}

// The commands listed first have no toolbar button; 13 and -1 lie outside the table's commands,
// which run from 2 to 12. All of them must give an empty string rather than null.
TEST(CommandTable, TooltipsOnlyForButtonsAndFitTheirBuffer) {
    for (int command : {ID_TOOLBAR, ID_GRAPHIC, ID_BGCOLOR, ID_WALLCOLOR, ID_LOCKKEY,
                        ID_DEFAULTCOLORS, ID_BORDER, 13, -1})
        EXPECT_STREQ(TooltipText(command), "") << "command " << command;
    size_t longest = 0;
    for (const Command& row : Commands)
        if (row.tooltip) longest = std::max(longest, std::string(row.tooltip).size());
    // The longest is "Lock Maze (No Changes Allowed)" with 30 characters, which takes 31 with its
    // zero. A longer tooltip fails here, so that its length is checked against the buffer before
    // this number is raised.
    EXPECT_EQ(longest, 30u) << "the tooltip's buffer holds 79 characters and a zero";
}

TEST(CommandTable, SettingsMenuWithItsShortcutColumn) {
    const struct {
        CommandStyle style;
        int command;
        const char* text;
    } expected[] = {
        {CommandStyle::Push, ID_BGCOLOR, "Background Color"},
        {CommandStyle::Push, ID_WALLCOLOR, "Wall Color"},
        {CommandStyle::Push, ID_DEFAULTCOLORS, "Default Colors"},
        {CommandStyle::Gap, 0, ""},
        {CommandStyle::Push, ID_BORDER, "Increase Border Size\tCtrl-W"},
    };
    const std::vector<const Command*> rows = RowsIn(CommandPlace::Menu);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("menu item " + std::to_string(i + 1));
        EXPECT_EQ(rows[i]->style, expected[i].style);
        EXPECT_EQ(rows[i]->command, expected[i].command);
        // MenuItemText is compared instead of the row's own menuText because it includes the
        // shortcut column after a tab; a gap gives an empty text.
        EXPECT_EQ(MenuItemText(*rows[i]), expected[i].text);
        EXPECT_EQ(rows[i]->label, nullptr);
        EXPECT_EQ(rows[i]->tooltip, nullptr);
    }
}

// Checks the accelerators by position, then the shortcut texts derived for the same commands, so
// key and displayed text cannot drift apart unnoticed for the commands listed.
TEST(CommandTable, SixAcceleratorsInOrder) {
    const Accelerator expected[] = {
        {1, 0x70, ID_HELP},  {9, 0x4E, ID_NEW},     {9, 0x43, ID_COPY},
        {9, 0x50, ID_PRINT}, {9, 0x4C, ID_LOCKKEY}, {9, 0x57, ID_BORDER},
    };
    const auto table = AcceleratorTable();
    ASSERT_EQ(table.size(), std::size(expected));
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(table[i].flags, expected[i].flags);
        EXPECT_EQ(table[i].key, expected[i].key);
        EXPECT_EQ(table[i].command, expected[i].command);
    }
    // Ctrl+L is a command of its own, not the Lock button's.
    EXPECT_EQ(RowsIn(CommandPlace::Key).size(), 1u);
    // ID_LOCK has no shortcut text although Ctrl-L also locks, because that key belongs to
    // ID_LOCKKEY.
    const struct {
        int command;
        const char* shortcut;
    } shortcuts[] = {{ID_HELP, "F1"},        {ID_NEW, "Ctrl-N"}, {ID_BORDER, "Ctrl-W"},
                     {ID_LOCKKEY, "Ctrl-L"}, {ID_LOCK, ""},      {ID_BGCOLOR, ""}};
    for (const auto& s : shortcuts)
        EXPECT_EQ(ShortcutText(s.command), s.shortcut) << "command " << s.command;
}

// Each command has one row in each place, every command from 2 to 12 has a source, and a gap
// carries nothing.
TEST(CommandTable, EachCommandOncePerPlaceAndGapsEmpty) {
    std::set<std::pair<int, int>> seen;
    std::set<int> commands;
    for (const Command& row : Commands) {
        // Gaps leave the loop before the duplicate check: they all carry command 0, so the
        // toolbar's second gap would otherwise count as a repeated command.
        if (row.style == CommandStyle::Gap) {
            EXPECT_EQ(row.command, 0);
            EXPECT_TRUE(!row.label && !row.icon && !row.tooltip && !row.menuText);
            EXPECT_LT(row.image, 0);
            EXPECT_LT(row.key.entry, 0);
            continue;
        }
        // The place is part of the pair, so one command may stand in the toolbar and in the menu,
        // but not twice in either.
        EXPECT_TRUE(seen.insert({int(row.place), row.command}).second) << row.command;
        commands.insert(row.command);
    }
    // An exact comparison: a missing command and an extra one both fail. A new command 13 has to
    // be added here, and the tooltip test above, which uses 13 as an unknown command, needs
    // another value.
    EXPECT_EQ(commands, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}
