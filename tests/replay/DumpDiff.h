#pragma once

#include <string>

#include <nlohmann/json.hpp>

// The first field, in key order, where a dump differs from the expected one, as
// "world.hero.x: expected 812, got 790"; empty when they agree. path names where the two dumps sit.
std::string FirstDifference(const nlohmann::json& expected, const nlohmann::json& actual,
                            const std::string& path = "");
