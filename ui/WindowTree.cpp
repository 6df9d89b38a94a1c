/*
 * Queues window messages in order of posting and delivers one per call, so that a window's removal
 * can be requested while its own code is running. Forget keeps the raw pointers held here from
 * outliving their window.
 */
#include "ui/WindowTree.h"

#include <algorithm>

#include "ui/DDWindow.h"

namespace {
constexpr int kDestroyValue = 9999;
constexpr int kQueuedCode = 1000;
}  // namespace

void WindowTree::PostNotify(DDWindow* target, int value, std::string text) {
    if (target == nullptr)
        return;
    queue_.push_back(QueuedNotification{target, value, std::move(text)});
}

void WindowTree::DeliverOneNotification() {
    if (queue_.empty())
        return;
    // Taken off the queue before acting, because Notify may post more entries and a destroyed
    // window's entries are erased from this same queue.
    QueuedNotification entry = std::move(queue_.front());
    queue_.pop_front();
    if (entry.target == nullptr)
        return;
    if (entry.value == kDestroyValue) {
        delete entry.target;
    } else {
        entry.target->Notify(kQueuedCode, entry.value, std::move(entry.text));
    }
}

void WindowTree::Forget(const DDWindow* window) {
    if (hover_ == window)
        hover_ = nullptr;
    if (captured_ == window)
        captured_ = nullptr;
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [window](const QueuedNotification& entry) { return entry.target == window; }),
                 queue_.end());
}
