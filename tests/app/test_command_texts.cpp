// Every text of the command table stands in the program's sources once, in the table: no edition
// writes a label, tooltip, menu text or shortcut text of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_table.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> TableTexts() {
    std::vector<std::string> texts;
    for (const Command& row : Commands) {
        for (const char* text : {row.label, row.tooltip, row.menuText})
            if (text) texts.emplace_back(text);
        if (!ShortcutText(row.command).empty()) texts.push_back(ShortcutText(row.command));
    }
    return texts;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program's own source files, the command table's aside.
std::vector<fs::path> ProgramSources() {
    const fs::path root = TARNEL_SOURCE_DIR;
    std::vector<fs::path> files;
    for (const char* folder : {"core", "maze", "draw", "output", "settings", "app", "resources"})
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h" && ext != ".rc") continue;
            if (entry.path() != root / "app" / "command_table.h") files.push_back(entry.path());
        }
    return files;
}

}  // namespace

TEST(CommandTexts, OnlyInTheCommandTable) {
    const std::vector<fs::path> files = ProgramSources();
    ASSERT_GT(files.size(), 20u);
    for (const fs::path& file : files) {
        const std::string source = ReadFile(file);
        for (const std::string& text : TableTexts())
            for (const std::string& literal : {'"' + text + '"', '"' + text + "\\t"})
                EXPECT_EQ(source.find(literal), std::string::npos)
                    << file.string() << " writes " << literal << " itself";
    }
}
