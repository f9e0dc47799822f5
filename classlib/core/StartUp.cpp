/*
 * Holds one start-up flag under a mutex. Waiters block on the condition variable until EndStartUp
 * clears the flag and wakes them all, or until their limit passes.
 */
#include "classlib/core/StartUp.h"

#include <condition_variable>
#include <mutex>

namespace classlib {

namespace {

struct StartUpState {
    std::mutex mutex;
    std::condition_variable over;
    bool startingUp = false;
};

// Never destroyed: a thread may still be waiting while the process exits.
StartUpState& State()
{
    static StartUpState& state = *new StartUpState;
    return state;
}

} // namespace

void BeginStartUp()
{
    std::lock_guard lock(State().mutex);
    State().startingUp = true;
}

void EndStartUp()
{
    {
        std::lock_guard lock(State().mutex);
        State().startingUp = false;
    }
    State().over.notify_all();
}

void WaitUntilStartedUp(std::chrono::milliseconds limit)
{
    std::unique_lock lock(State().mutex);
    // The predicate makes a wait that begins after EndStartUp return at once, and it rides out
    // spurious wakeups.
    State().over.wait_for(lock, limit, [] { return !State().startingUp; });
}

} // namespace classlib
