#pragma once

#include "resources/Config.h"
#include "support/TestBackend.h"
#include "ui/GameContext.h"

// What a test shares with the code it drives: a Config over the current directory (the test's data folder)
// and the game's context over the test's backend, both made and gone with the test.
struct TestContext {
    explicit TestContext(TestBackend& backend, const Settings& settings = Settings{},
                         const DiscPlaces& places = DiscPlaces::OfThisProgram())
        : config(backend, settings, places), context(backend, config) {}

    operator GameContext&() { return context; }

    Config config;
    GameContext context;
};
