#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One fuzz target per kind of file the game reads. Each feeds its input to the entry point the game reads
// that file with, then uses what came out the way the game would (draws it, plays it, saves it). The same
// functions run the inputs of past findings in the test suite.
namespace fuzzing {

using Entry = void (*)(const uint8_t* data, size_t size);

struct Target {
    const char* name;
    Entry run;
};

// Every target; the name is also the folder of its findings, its seeds and its dictionary.
const std::vector<Target>& Targets();
// None when there is no such target.
const Target* FindTarget(const std::string& name);

// Files of their own.
void RunArchive(const uint8_t* data, size_t size);
void RunBitmap(const uint8_t* data, size_t size);
void RunMovie(const uint8_t* data, size_t size);
void RunWave(const uint8_t* data, size_t size);
void RunScoreTable(const uint8_t* data, size_t size);
void RunSettings(const uint8_t* data, size_t size);
void RunHeadlessScript(const uint8_t* data, size_t size);
// Screens and what they draw with.
void RunScreenScript(const uint8_t* data, size_t size);
void RunFont(const uint8_t* data, size_t size);
void RunCursors(const uint8_t* data, size_t size);
void RunCatalogue(const uint8_t* data, size_t size);
// Levels and what lives in them.
void RunScene(const uint8_t* data, size_t size);
void RunBarrier(const uint8_t* data, size_t size);
void RunActor(const uint8_t* data, size_t size);
void RunHero(const uint8_t* data, size_t size);
void RunMine(const uint8_t* data, size_t size);
void RunSavedGame(const uint8_t* data, size_t size);

}  // namespace fuzzing
