// Loading and saving a settings file at the size bound, with its keys after megabytes of other
// lines: the one-pass text handling against the key-by-key way, and the whole load and save
// against plain reading and writing of the same bytes as the yardstick.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "settings/ini_text.h"
#include "settings/number_text.h"
#include "settings/qt/file_store.h"
#include "settings/qt/settings_store.h"
#include "settings/settings_keys.h"

namespace {

// Lines before the keys up to 1 KiB below the bound, then every key as a save writes it.
std::string TextAtBound() {
    std::string text;
    const std::string line = "; a line of the user's own, before the settings\n";
    while (text.size() + line.size() <= MaxSettingsFileSize - 1024)
        text += line;
    WriteSettingsText(text, StoredFrame{});
    return text;
}

// The file's 28 key names, for the key-by-key way.
std::vector<std::string> KeyNames() {
    std::vector<std::string> names{"Left",     "Top",      "Width",      "Height",
                                   "LockSize", "WallSize", "WallColor",  "BGColor",
                                   "MazeX",    "MazeY",    "StartColor", "StopColor"};
    for (int i = 0; i < 16; ++i)
        names.push_back((i < 10 ? "CustomColorC0" : "CustomColorC") + std::to_string(i));
    return names;
}

const std::string& Text() {
    static const std::string text = TextAtBound();
    return text;
}

// A private folder holding the file; the file beside the program is this one.
const SettingsPaths& Paths() {
    static const SettingsPaths paths = [] {
        char folder[] = "/tmp/tarnel-bench-XXXXXX";
        if (!mkdtemp(folder)) std::abort();
        const std::string beside = std::string(folder) + "/tarnel.ini";
        if (!ReplaceFileAtomically(beside, Text())) std::abort();
        return SettingsPaths{beside, std::string(folder) + "/user/tarnel.ini"};
    }();
    return paths;
}

void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Text().size()));
}

void BM_ReadOnePass(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadSettingsText(Text()));
    SetBytes(state);
}

void BM_ReadKeyByKey(benchmark::State& state) {
    const std::vector<std::string> names = KeyNames();
    for (auto _ : state)
        for (const std::string& name : names)
            benchmark::DoNotOptimize(IniReadValue(Text(), SettingsSection, name));
    SetBytes(state);
}

void BM_WriteOnePass(benchmark::State& state) {
    for (auto _ : state) {
        std::string text = Text();
        WriteSettingsText(text, StoredFrame{});
        benchmark::DoNotOptimize(text.data());
    }
    SetBytes(state);
}

void BM_WriteKeyByKey(benchmark::State& state) {
    const std::vector<std::string> names = KeyNames();
    for (auto _ : state) {
        std::string text = Text();
        for (const std::string& name : names)
            IniWriteValue(text, SettingsSection, name, NumberText(0));
        benchmark::DoNotOptimize(text.data());
    }
    SetBytes(state);
}

// The whole load: looking at the file, reading it once, reading every key.
void BM_LoadFile(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadSettingsText(SettingsTextToLoad(Paths())));
    SetBytes(state);
}

// The yardstick for the load: the file's bytes read into memory.
void BM_ReadBytes(benchmark::State& state) {
    std::string buffer(MaxSettingsFileSize, '\0');
    for (auto _ : state) {
        const int fd = open(Paths().beside.c_str(), O_RDONLY);
        benchmark::DoNotOptimize(read(fd, buffer.data(), buffer.size()));
        close(fd);
    }
    SetBytes(state);
}

// The whole save: the load's read, every key written, the new file written, flushed and renamed.
void BM_SaveFile(benchmark::State& state) {
    for (auto _ : state)
        StoreSettingsText(Paths(),
                          [](std::string& text) { WriteSettingsText(text, StoredFrame{}); });
    SetBytes(state);
}

// The yardstick for the save: the same bytes written to a new file and flushed to the disk.
void BM_WriteBytes(benchmark::State& state) {
    const std::string path = Paths().beside + ".plain";
    for (auto _ : state) {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        benchmark::DoNotOptimize(write(fd, Text().data(), Text().size()));
        fsync(fd);
        close(fd);
    }
    unlink(path.c_str());
    SetBytes(state);
}

}  // namespace

BENCHMARK(BM_ReadOnePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadKeyByKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteOnePass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteKeyByKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBytes)->Unit(benchmark::kMillisecond);
