/*
 * Walks two JSON values together and words the first difference as a path with both values.
 * FirstDifference sends pairs of objects and pairs of arrays to helpers, which extend the path and
 * call it again for the children; other pairs are compared whole. An empty string means equal, so
 * the first text found is passed straight up and ends the walk.
 */
#include "replay/DumpDiff.h"

#include <algorithm>
#include <set>

namespace {

using nlohmann::json;

std::string Shown(const json* value) {
    return value != nullptr ? value->dump() : std::string("nothing");
}

std::string Mismatch(const std::string& path, const json* expected, const json* actual) {
    return (path.empty() ? std::string("the dump") : path) + ": expected " + Shown(expected) + ", got " +
           Shown(actual);
}

std::string Member(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

std::string ObjectDifference(const json& expected, const json& actual, const std::string& path) {
    // Joining the keys of both sides lets a key missing from either one be reported, in sorted
    // order.
    std::set<std::string> keys;
    for (const auto& [key, value] : expected.items())
        keys.insert(key);
    for (const auto& [key, value] : actual.items())
        keys.insert(key);
    for (const std::string& key : keys) {
        const auto want = expected.find(key);
        const auto got = actual.find(key);
        // A null pointer marks a missing key and is shown as "nothing", unlike a JSON null, which
        // is a value.
        const json* wanted = want != expected.end() ? &*want : nullptr;
        const json* gotten = got != actual.end() ? &*got : nullptr;
        if (wanted == nullptr || gotten == nullptr)
            return Mismatch(Member(path, key), wanted, gotten);
        if (std::string found = FirstDifference(*wanted, *gotten, Member(path, key)); !found.empty())
            return found;
    }
    return {};
}

std::string ArrayDifference(const json& expected, const json& actual, const std::string& path) {
    const size_t common = std::min(expected.size(), actual.size());
    for (size_t i = 0; i < common; ++i) {
        const std::string item = path + "[" + std::to_string(i) + "]";
        if (std::string found = FirstDifference(expected[i], actual[i], item); !found.empty())
            return found;
    }
    if (expected.size() == actual.size())
        return {};
    // The first index that just the longer array has: ["a", "b"] against ["a"] gives [1].
    const std::string item = path + "[" + std::to_string(common) + "]";
    return common < expected.size() ? Mismatch(item, &expected[common], nullptr)
                                    : Mismatch(item, nullptr, &actual[common]);
}

}  // namespace

std::string FirstDifference(const json& expected, const json& actual, const std::string& path) {
    if (expected.is_object() && actual.is_object())
        return ObjectDifference(expected, actual, path);
    if (expected.is_array() && actual.is_array())
        return ArrayDifference(expected, actual, path);
    // Also reached when the kinds differ, such as an array against an object; both are then
    // printed whole.
    return expected == actual ? std::string() : Mismatch(path, &expected, &actual);
}
