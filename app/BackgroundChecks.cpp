/*
 * Hands saved game paths to a single worker thread through a queue. Work takes them out in order,
 * and Check runs the program on each one and turns its exit code into a mark stored for that game.
 * The mutex guards the queue and the two flags, and one condition variable announces both new work
 * and finished work.
 */
#include "app/BackgroundChecks.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "resources/CheckMark.h"

extern char** environ;

namespace {

std::optional<std::string> FileText(const std::string& path) {
    const auto bytes = platform::ReadWholeFile(path);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Every other code, such as 2 or the -1 of RunCheck, gives None, for which Check writes nothing.
CheckMark MarkForExitCode(int code) {
    switch (code) {
        case 0:
            return CheckMark::Finishable;
        case 1:
            return CheckMark::NotFinishable;
        case 3:
            return CheckMark::Unknown;
        default:
            return CheckMark::None;
    }
}

}  // namespace

// The thread starts inside the initialiser list. worker_ is declared last in the class, so the
// mutex, the queue and the flags exist before Work touches them.
BackgroundChecks::BackgroundChecks(std::string program)
    : program_(std::move(program)), worker_([this] { Work(); }) {}

BackgroundChecks::~BackgroundChecks() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void BackgroundChecks::Request(const std::string& savedGamePath) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(savedGamePath);
    }
    // The worker and WaitUntilIdle sleep on the same condition variable, so waking just one thread
    // could wake the wrong one.
    changed_.notify_all();
}

void BackgroundChecks::WaitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void BackgroundChecks::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_)
            return;
        const std::string path = queue_.front();
        queue_.pop_front();
        // Set under the same lock as the pop; otherwise WaitUntilIdle could find the queue empty
        // while this check is still to run.
        busy_ = true;
        lock.unlock();
        Check(path);
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

// The game may be saved again while it is checked: the answer is kept only for the bytes it was found for.
void BackgroundChecks::Check(const std::string& savedGamePath) {
    const std::optional<std::string> before = FileText(savedGamePath);
    if (!before)
        return;
    const CheckMark mark = MarkForExitCode(RunCheck(platform::NativePath(savedGamePath)));
    // A file that has vanished meanwhile reads as nullopt, which also differs from before, so no
    // mark is written for it.
    if (mark == CheckMark::None || FileText(savedGamePath) != before)
        return;
    WriteCheckMark(savedGamePath, *before, mark);
}

int BackgroundChecks::RunCheck(const std::string& nativeLevelPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Its answer line and any complaint are for this program, not for the player's terminal.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string option = "--check-level";
    std::vector<char*> arguments = {program_.data(), option.data(),
                                    const_cast<char*>(nativeLevelPath.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program_.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    // The check ends by itself within its time budget.
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    // A child ended by a signal has no exit code and counts as not run.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
