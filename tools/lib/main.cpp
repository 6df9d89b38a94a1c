// brindlewick-lib: packs a folder into a .lib archive, lists one, or extracts one.
#include <iostream>
#include <string>

#include "tools/lib/LibPacker.h"

namespace {

// Exit status 2 marks a wrong command line, apart from the 1 that Report gives for a failed
// command.
int Usage() {
    std::cerr << "usage: brindlewick-lib pack ARCHIVE FOLDER\n"
                 "       brindlewick-lib list ARCHIVE\n"
                 "       brindlewick-lib extract ARCHIVE FOLDER\n";
    return 2;
}

int Report(bool ok, const std::string& error) {
    if (ok)
        return 0;
    std::cerr << "brindlewick-lib: " << error << '\n';
    return 1;
}

}  // namespace

// argc counts the program name too, so "pack ARCHIVE FOLDER" gives 4. A known command with the
// wrong number of arguments falls through to the usage text.
int main(int argc, char** argv) {
    if (argc < 2)
        return Usage();
    const std::string command = argv[1];
    std::string error;
    // Report takes error by reference and reads it after Pack has returned, so it sees the text
    // Pack stored.
    if (command == "pack" && argc == 4)
        return Report(libtool::Pack(argv[2], argv[3], error), error);
    if (command == "list" && argc == 3)
        return Report(libtool::List(argv[2], std::cout, error), error);
    if (command == "extract" && argc == 4)
        return Report(libtool::Extract(argv[2], argv[3], error), error);
    return Usage();
}
