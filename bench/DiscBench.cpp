// The data disc tool drawing the whole disc on a few cores against all of the machine's cores. The tool runs
// as a child process held to the cores given, so its libraries see only those. BW_DISC_TOOL names another
// build of the tool to measure; BW_DISC_BASELINE names one to measure beside it in the same run (an older
// build, to compare a change against).
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string DiscTool() {
    if (const char* given = std::getenv("BW_DISC_TOOL"))
        return given;
    std::error_code ignored;
    const fs::path self = fs::read_symlink("/proc/self/exe", ignored);
    return (self.parent_path().parent_path() / "tools" / "disc" / "brindlewick-disc").string();
}

// Exit status of the tool run on the first cores CPUs; -1 when it could not be started.
int RunTool(const std::string& tool, const std::string& out, int cores) {
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int c = 0; c < cores; ++c)
            CPU_SET(c, &set);
        ::sched_setaffinity(0, sizeof set, &set);
        const std::string data = std::string(BW_SOURCE_DIR) + "/data";
        ::execl(tool.c_str(), tool.c_str(), "--data", data.c_str(), "--out", out.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string BaselineTool() {
    const char* given = std::getenv("BW_DISC_BASELINE");
    return given != nullptr ? given : "";
}

void DiscBuild(benchmark::State& state, bool baseline) {
    const int cores = state.range(0) > 0 ? static_cast<int>(state.range(0))
                                         : static_cast<int>(std::thread::hardware_concurrency());
    const std::string tool = baseline ? BaselineTool() : DiscTool();
    if (tool.empty() || !fs::exists(tool)) {
        state.SkipWithError(baseline ? "no baseline (set BW_DISC_BASELINE to another brindlewick-disc)"
                                     : "no disc tool found (set BW_DISC_TOOL or build brindlewick-disc)");
        return;
    }
    const fs::path out = fs::temp_directory_path() / ("bw-disc-bench-" + std::to_string(::getpid()));
    for (auto _ : state) {
        if (RunTool(tool, out.string(), cores) != 0) {
            state.SkipWithError("the disc tool failed");
            break;
        }
    }
    std::error_code ignored;
    fs::remove_all(out, ignored);
    state.SetLabel(std::to_string(cores) + " cores");
}
// 0: every core of the machine.
BENCHMARK_CAPTURE(DiscBuild, current, false)
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(DiscBuild, baseline, true)
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
