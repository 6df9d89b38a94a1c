// Every input that ever made a fuzz target fail is kept in fuzz/regressions/<target>/ and runs here through
// the same entry, one test per file. Under the sanitizer build a relapse is reported as it was found.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/Entries.h"
#include "fuzz/Sandbox.h"

namespace {

namespace fs = std::filesystem;

struct Finding {
    std::string target;
    fs::path file;
};

std::vector<Finding> AllFindings() {
    std::vector<Finding> findings;
    std::error_code error;
    for (const auto& folder : fs::directory_iterator(BW_FINDINGS_DIR, error)) {
        if (!folder.is_directory())
            continue;
        for (const auto& file : fs::directory_iterator(folder.path(), error)) {
            if (file.is_regular_file())
                findings.push_back({folder.path().filename().string(), file.path()});
        }
    }
    std::sort(findings.begin(), findings.end(),
              [](const Finding& a, const Finding& b) { return a.file < b.file; });
    return findings;
}

std::string TestName(const testing::TestParamInfo<Finding>& info) {
    std::string name = info.param.target + "_" + info.param.file.filename().string();
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

class FuzzFinding : public testing::TestWithParam<Finding> {};

TEST_P(FuzzFinding, RunsCleanThroughItsTarget) {
    const Finding& finding = GetParam();
    const fuzzing::Target* target = fuzzing::FindTarget(finding.target);
    ASSERT_NE(target, nullptr) << "no fuzz target named " << finding.target;
    std::ifstream in(finding.file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fuzzing::Sandbox::SetDisc(BW_DISC_DIR);
    target->run(bytes.data(), bytes.size());
    // Nothing the input did outlives it.
    EXPECT_FALSE(std::filesystem::exists(fuzzing::Sandbox::Get().RunFolder() / "GAMES"));
}

INSTANTIATE_TEST_SUITE_P(Regressions, FuzzFinding, testing::ValuesIn(AllFindings()), TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FuzzFinding);

}  // namespace
