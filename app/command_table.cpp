// The lookups both editions make in the command table.
#include "app/command_table.h"

namespace {

// A key's name as the shortcut column shows it: a letter or digit itself, F1 to F24 by number.
std::string KeyName(uint16_t key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, char(key));
    if (key >= KeyF1 && key < KeyF1 + 24)
        return std::string("F").append(std::to_string(key - KeyF1 + 1));
    return {};
}

// Skips rows without a key; the pointer stays valid because the table is static.
const Command* KeyRow(int command) {
    for (const Command& row : Commands)
        if (row.command == command && row.key.entry >= 0) return &row;
    return nullptr;
}

}  // namespace

// Every entry and image number lies in its table and is given once (checked when compiling).
std::array<Accelerator, AcceleratorCount> AcceleratorTable() {
    std::array<Accelerator, AcceleratorCount> table{};
    for (const Command& row : Commands)
        if (row.key.entry >= 0)
            table[size_t(row.key.entry)] = {row.key.flags, row.key.key, uint16_t(row.command)};
    return table;
}

std::array<const char*, ToolbarImageCount> ToolbarImageIcons() {
    std::array<const char*, ToolbarImageCount> icons{};
    for (const Command& row : Commands)
        if (row.image >= 0) icons[size_t(row.image)] = row.icon;
    return icons;
}

// Never returns null.
const char* TooltipText(int command) {
    for (const Command& row : Commands)
        if (row.place == CommandPlace::Toolbar && row.command == command && row.tooltip)
            return row.tooltip;
    return "";
}

std::string ShortcutText(int command) {
    const Command* row = KeyRow(command);
    if (!row) return {};
    const std::string key = KeyName(row->key.key);
    // KeyWithCtrl (9) contains bit 8, giving "Ctrl-N"; KeyAlone (1) does not, giving "F1".
    return (row->key.flags & KeyCtrlBit) ? "Ctrl-" + key : key;
}

std::string MenuItemText(const Command& row) {
    // A gap's menuText is null, which std::string must not be built from.
    std::string text = row.menuText ? row.menuText : "";
    const std::string shortcut = ShortcutText(row.command);
    return shortcut.empty() ? text : text + "\t" + shortcut;
}
