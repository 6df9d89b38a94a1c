/*
 * Maps an actor's animation to the wave it plays, by a lookup over a fixed table. FindActorSound
 * folds the actor name through ActorKey, then walks kActorSounds from the top, hands the action
 * pattern of rows with that actor to ActionMatches, and returns a pointer to the first row that
 * fits. The data is constexpr and nothing is written at run time, so calls may come in whatever
 * order, and a returned row stays valid for the whole program. The loose constants name sounds
 * that have no row in the table.
 */
#pragma once

#include <string_view>

// The sounds of the disc's WAV folder and which actor animation names which of them. Description files
// take `wave`, `loop` and `startWaveDistance` of an action from FindActorSound.
namespace disc::sounds {

// Bare file names without a folder, like the wave column of the table. None of these six appears
// there, so FindActorSound cannot return them.
inline constexpr const char* kClick1 = "Button1.wav";
inline constexpr const char* kClick2 = "Button2.wav";
inline constexpr const char* kCollision = "collision.wav";
inline constexpr const char* kTitleMusic = "title.wav";
inline constexpr const char* kOutroMusic = "outro.wav";
inline constexpr const char* kConstructorMusic = "music1.wav";

// One row of the table. Its members are plain pointers and numbers, which lets the table be built
// at compile time; the pointers refer to string literals, so nobody frees them.
struct ActorSound {
    // Compared whole with the result of ActorKey, and case counts. A row for "hero_alt" would not
    // be found, because that name has become "hero" before the search.
    const char* actor;   // description file name without folder and ".xml"
    // A star in another place than the end is compared as an ordinary character. Without a star
    // the name must match in full, so "walk" does not catch "walk_jump", which has its own row.
    const char* action;  // animation name; a trailing '*' matches every name that starts with the rest
    // Rows may share a file: enemy_death.wav serves many opponents, so replacing it changes the
    // death sound of all of them.
    const char* wave;
    // The hero's walk and run have 1. The "loop" rows of the swallowing creatures have 0 in spite
    // of their action name, which is only matched as text.
    int loop;               // 1: repeats while the animation plays
    // The ranges in use run from 450 to 650; the hero's rows all carry 0.
    int startWaveDistance;  // hearing range in pixels; 0 is heard everywhere, without pan
};

// Order matters only where two rows fit the same actor and action, because the first one wins. The
// rows here do not overlap, so they can be grouped by scene; a new starred row belongs below the
// exact names it would also match.
inline constexpr ActorSound kActorSounds[] = {
    // Both heroes share their sounds.
    {"hero", "jump", "hero_jump.wav", 0, 0},
    {"hero", "walk_jump", "hero_jump.wav", 0, 0},
    {"hero", "walk_jump_small", "hero_jump.wav", 0, 0},
    {"hero", "salto", "hero_salto.wav", 0, 0},
    {"hero", "run_salto", "hero_salto.wav", 0, 0},
    {"hero", "run_salto_small", "hero_salto.wav", 0, 0},
    {"hero", "udar", "hero_udar.wav", 0, 0},
    {"hero", "landing", "hero_landing.wav", 0, 0},
    {"hero", "walk", "hero_walk.wav", 1, 0},
    {"hero", "run", "hero_run.wav", 1, 0},
    {"hero", "drop", "hero_drop.wav", 0, 0},
    {"hero", "drop_move", "hero_drop.wav", 0, 0},
    {"hero", "umer", "hero_umer.wav", 0, 0},
    {"hero", "up", "hero_up.wav", 0, 0},
    {"hero", "finish", "hero_finish.wav", 0, 0},
    {"hero", "break_down", "hero_break_down.wav", 0, 0},
    {"hero", "idle1", "hero_yawn.wav", 0, 0},
    {"hero", "idle3", "hero_whistle.wav", 0, 0},
    {"hero", "help*", "hero_rescued.wav", 0, 0},
    // Opponents: heard within their range, panned by where they stand.
    {"begun", "attack", "begun_attack.wav", 0, 500},
    {"begun", "walk", "begun_walk.wav", 0, 450},
    {"begun", "death", "enemy_death.wav", 0, 600},
    {"bik", "attack", "bik_attack.wav", 0, 550},
    {"bik", "death", "enemy_death.wav", 0, 600},
    {"gruasha", "attack", "gruasha_attack.wav", 0, 450},
    {"gruasha", "death", "enemy_death.wav", 0, 600},
    {"ptica", "attack", "ptica_attack.wav", 0, 600},
    {"ptica", "death", "enemy_death.wav", 0, 600},
    // The scenes' own looks sound like the shared creature they stand in for.
    {"krysa", "attack", "begun_attack.wav", 0, 500},
    {"krysa", "walk", "begun_walk.wav", 0, 450},
    {"krysa", "death", "enemy_death.wav", 0, 600},
    {"pingvin", "attack", "begun_attack.wav", 0, 500},
    {"pingvin", "walk", "begun_walk.wav", 0, 450},
    {"pingvin", "death", "enemy_death.wav", 0, 600},
    {"pauk", "attack", "gruasha_attack.wav", 0, 450},
    {"pauk", "death", "enemy_death.wav", 0, 600},
    {"shishka", "attack", "gruasha_attack.wav", 0, 450},
    {"shishka", "death", "enemy_death.wav", 0, 600},
    {"golub", "attack", "ptica_attack.wav", 0, 600},
    {"golub", "death", "enemy_death.wav", 0, 600},
    {"snegir", "attack", "ptica_attack.wav", 0, 600},
    {"snegir", "death", "enemy_death.wav", 0, 600},
    {"strelok", "attack", "strelok_attack.wav", 0, 600},
    {"seed", "boom", "seed_boom.wav", 0, 600},  // the shooter's projectile
    {"strelok", "death", "enemy_death.wav", 0, 600},
    {"super", "attack", "super_attack.wav", 0, 650},
    {"super", "attackdead", "super_attackdead.wav", 0, 650},
    {"super", "death", "enemy_death.wav", 0, 650},
    {"kapkan", "death", "kapkan_death.wav", 0, 500},
    // The swallowing trap holds the Hero, so it sounds where he is.
    {"zhor", "start", "zhor_start.wav", 0, 0},
    {"zhor", "loop", "zhor_loop.wav", 0, 0},
    {"zhor", "end", "zhor_end.wav", 0, 0},
    // The seaside's creatures.
    {"crab", "attack", "crab_attack.wav", 0, 500},
    {"crab", "walk", "crab_walk.wav", 0, 450},
    {"crab", "death", "enemy_death.wav", 0, 600},
    {"walrus", "attack", "walrus_attack.wav", 0, 550},
    {"walrus", "death", "enemy_death.wav", 0, 600},
    {"jelly", "attack", "jelly_attack.wav", 0, 450},
    {"jelly", "death", "enemy_death.wav", 0, 600},
    {"gull", "attack", "gull_attack.wav", 0, 600},
    {"gull", "death", "enemy_death.wav", 0, 600},
    {"octopus", "attack", "octopus_attack.wav", 0, 600},
    {"inkbubble", "boom", "inkbubble_boom.wav", 0, 600},
    {"octopus", "death", "enemy_death.wav", 0, 600},
    {"lobster", "attack", "lobster_attack.wav", 0, 650},
    {"lobster", "attackdead", "lobster_attackdead.wav", 0, 650},
    {"lobster", "death", "enemy_death.wav", 0, 650},
    {"clam", "death", "clam_death.wav", 0, 500},
    {"pelican", "start", "pelican_start.wav", 0, 0},
    {"pelican", "loop", "pelican_loop.wav", 0, 0},
    {"pelican", "end", "pelican_end.wav", 0, 0},
    // The night forest's creatures; the ghost's "boo" only frightens.
    {"spider", "attack", "spider_attack.wav", 0, 500},
    {"spider", "walk", "spider_walk.wav", 0, 450},
    {"spider", "death", "enemy_death.wav", 0, 600},
    {"hedgehog", "attack", "hedgehog_attack.wav", 0, 550},
    {"hedgehog", "death", "enemy_death.wav", 0, 600},
    {"bat", "attack", "bat_attack.wav", 0, 450},
    {"bat", "death", "enemy_death.wav", 0, 600},
    {"owl", "attack", "owl_attack.wav", 0, 600},
    {"owl", "death", "enemy_death.wav", 0, 600},
    {"puffball", "attack", "puffball_attack.wav", 0, 600},
    {"spore", "boom", "spore_boom.wav", 0, 600},
    {"puffball", "death", "enemy_death.wav", 0, 600},
    {"stumpy", "attack", "stumpy_attack.wav", 0, 650},
    {"stumpy", "attackdead", "stumpy_attackdead.wav", 0, 650},
    {"stumpy", "death", "enemy_death.wav", 0, 650},
    {"web", "death", "web_death.wav", 0, 500},
    {"ghost", "attack", "ghost_boo.wav", 0, 0},
    {"hollowtree", "start", "hollowtree_start.wav", 0, 0},
    {"hollowtree", "loop", "hollowtree_loop.wav", 0, 0},
    {"hollowtree", "end", "hollowtree_end.wav", 0, 0},
    // The sweet land's creatures.
    {"gummybear", "attack", "gummybear_attack.wav", 0, 500},
    {"gummybear", "walk", "gummybear_walk.wav", 0, 450},
    {"gummybear", "death", "enemy_death.wav", 0, 600},
    {"cupcake", "attack", "cupcake_attack.wav", 0, 550},
    {"cupcake", "death", "enemy_death.wav", 0, 600},
    {"bonbon", "attack", "bonbon_attack.wav", 0, 450},
    {"bonbon", "death", "enemy_death.wav", 0, 600},
    {"candybird", "attack", "candybird_attack.wav", 0, 600},
    {"candybird", "death", "enemy_death.wav", 0, 600},
    {"gumball", "attack", "gumball_attack.wav", 0, 600},
    {"gumdrop", "boom", "gumdrop_boom.wav", 0, 600},
    {"gumball", "death", "enemy_death.wav", 0, 600},
    {"gingerman", "attack", "gingerman_attack.wav", 0, 650},
    {"gingerman", "attackdead", "gingerman_attackdead.wav", 0, 650},
    {"gingerman", "death", "enemy_death.wav", 0, 650},
    {"candybox", "death", "candybox_death.wav", 0, 500},
    {"doughnut", "start", "doughnut_start.wav", 0, 0},
    {"doughnut", "loop", "doughnut_loop.wav", 0, 0},
    {"doughnut", "end", "doughnut_end.wav", 0, 0},
    // Items and mines sound where the Hero touches them.
    {"bonus2", "death", "bonus_heart.wav", 0, 0},
    {"bonus4", "death", "bonus_heart.wav", 0, 0},
    {"medal", "death", "medal.wav", 0, 0},
    {"points50", "death", "coin.wav", 0, 0},
    {"points100", "death", "coin.wav", 0, 0},
    {"time", "death", "time_bonus.wav", 0, 0},
    {"surprise", "death", "surprise.wav", 0, 0},
    {"mine_bomb", "death", "mine_bomb.wav", 0, 0},
    {"mine_ice", "attack", "mine_ice.wav", 0, 0},
    {"mine_hat", "death", "mine_hat.wav", 0, 0},
    {"mine_glue", "attack", "mine_glue.wav", 0, 0},
    {"mine_slow", "death", "mine_slow.wav", 0, 0},
    {"mine_spike", "attack", "mine_spike.wav", 0, 0},
};

// "hero_alt" and any other "hero..." description use the hero's sounds.
constexpr std::string_view ActorKey(std::string_view actor) {
    // substr stops at the end of a short name, so "bat" or an empty name compares as unequal
    // instead of failing. "hero_alt" gives "hero"; "bat" comes back unchanged as a view of the
    // caller's characters and must not outlive them.
    return actor.substr(0, 4) == "hero" && actor.substr(0, 6) != "helper" ? std::string_view("hero") : actor;
}

constexpr bool ActionMatches(std::string_view pattern, std::string_view action) {
    // The empty check has to come first, since back() on an empty view is undefined.
    if (!pattern.empty() && pattern.back() == '*') {
        pattern.remove_suffix(1);
        // For "help*" the rest is "help": "help2" is cut to "help" and matches, "help" itself
        // matches too, and "hel" stays too short. A lone "*" would leave an empty rest and match
        // every action.
        return action.substr(0, pattern.size()) == pattern;
    }
    return pattern == action;
}

// The sound of an actor's animation, or nullptr when it is silent.
constexpr const ActorSound* FindActorSound(std::string_view actor, std::string_view action) {
    const std::string_view key = ActorKey(actor);
    for (const ActorSound& sound : kActorSounds) {
        // Both tests compare characters, not pointers, because key and action are string views.
        // For "hero_alt" with "walk_jump" the "jump" row fails on its action and the next row
        // gives hero_jump.wav.
        if (key == sound.actor && ActionMatches(sound.action, action)) {
            return &sound;
        }
    }
    // Reached for an unknown actor and also for a known one without a row for the action, such as
    // "cupcake" with "walk". Callers must test for it before they read wave, loop or
    // startWaveDistance.
    return nullptr;
}

}  // namespace disc::sounds
