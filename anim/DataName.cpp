/*
 * Judges a file name by its text alone, without touching the disk. AcceptDataName adds to
 * IsSafeDataName a message for each refusal except that of an empty name.
 */
#include "anim/DataName.h"

#include <cstdio>

namespace anim {

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

bool HasParentComponent(const std::string& name) {
    size_t start = 0;
    // The bound includes name.size() because compare accepts that position but throws beyond it.
    while (start <= name.size()) {
        size_t end = start;
        while (end < name.size() && !IsSeparator(name[end]))
            ++end;
        // Whole components are compared, so "a\..\b" is caught while "a..b" passes.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2)
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool IsSafeDataName(const std::string& name) {
    if (name.empty())
        return false;
    if (IsSeparator(name.front()))
        return false;
    // A colon anywhere is a drive letter ("C:x" is relative to that drive's folder) or a device.
    if (name.find(':') != std::string::npos)
        return false;
    // A zero byte would end the name early for functions that take c_str().
    if (name.find('\0') != std::string::npos)
        return false;
    return !HasParentComponent(name);
}

bool AcceptDataName(const std::string& name, const char* what) {
    if (IsSafeDataName(name))
        return true;
    if (name.empty())
        return false;
    std::fprintf(stderr, "refused %s file name \"%s\": it must name a file inside the data folder\n", what,
                 name.c_str());
    return false;
}

}  // namespace anim
