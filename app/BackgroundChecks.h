#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

// Saved games checked one after the other on a worker thread, each by the program itself run as
// "--check-level" in a process of its own, so that nothing of the running game (its clock, its World, the
// level being edited) is touched. The answer goes beside the game (CheckMark) only when the game's file
// is still the one that was checked.
class BackgroundChecks {
  public:
    // program: the game's own executable (/proc/self/exe will do).
    explicit BackgroundChecks(std::string program);
    // Drops the checks not yet begun and waits for the one under way, which answers within its budget.
    ~BackgroundChecks();
    BackgroundChecks(const BackgroundChecks&) = delete;
    BackgroundChecks& operator=(const BackgroundChecks&) = delete;

    void Request(const std::string& savedGamePath);
    // Waits until every check requested so far has answered.
    void WaitUntilIdle();

  private:
    void Work();
    void Check(const std::string& savedGamePath);
    // The exit code of the check's process; -1 when it could not run.
    int RunCheck(const std::string& nativeLevelPath);

    std::string program_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queue_;
    bool stopping_ = false;
    bool busy_ = false;
    std::thread worker_;
};
