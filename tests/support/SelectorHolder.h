#pragma once
// The core selector lock as another process of ours holds it, or its name
// as another program may take it. Each lives while the object lives; the
// lock is shared by every process of the Wine server (see the core_selector
// lock of the test targets).

#include <windows.h>

#include <thread>

namespace zxtest {

// Holds the lock from a thread of its own: to a child process, or to this
// process's other threads, another process holding it.
class SelectorHeldElsewhere {
public:
    SelectorHeldElsewhere();
    ~SelectorHeldElsewhere();
    SelectorHeldElsewhere(const SelectorHeldElsewhere&) = delete;
    SelectorHeldElsewhere& operator=(const SelectorHeldElsewhere&) = delete;

private:
    HANDLE m_release;
    std::thread m_holder;
};

// The lock's name taken by an object of another kind (an event).
class SelectorNameTaken {
public:
    SelectorNameTaken();
    ~SelectorNameTaken();
    SelectorNameTaken(const SelectorNameTaken&) = delete;
    SelectorNameTaken& operator=(const SelectorNameTaken&) = delete;
    bool IsTaken() const { return m_event != nullptr; }

private:
    HANDLE m_event;
};

}  // namespace zxtest
