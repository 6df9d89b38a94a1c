#include "world/World.h"

namespace {
constexpr const char* kScoreFile = "score.dat";
}

World::World(Display& display) : display_(display) {
    scores_.Read(kScoreFile);
}

World::~World() = default;

// No levels exist yet: nothing loads.
bool World::Load(const std::string&, bool) {
    return false;
}

void World::Update(uint32_t) {}
void World::Draw(Surface&, const Rect&) {}

void World::SetScroll(int x, int y) {
    scrollX_ = x;
    scrollY_ = y;
}

// No Hero yet: play is only the state, so the controller's pause and retry paths can run.
void World::StartPlay(const std::string&) {
    playing_ = true;
}
void World::StopPlay() {
    playing_ = false;
}

void World::OnLButtonDown(Point) {}
void World::OnLButtonUp(Point) {}
void World::OnMouseMove(Point) {}

bool World::IsHighScore() const {
    return scores_.IsHighScore(HeroScore());
}

void World::AddScore(const std::string& playerName) {
    playerName_ = playerName;
    scores_.Add(playerName, SceneName(), HeroScore());
    scores_.Write(kScoreFile);
}
