#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"

namespace stage {

// Named notifications from anywhere to registered observers, on the main
// thread. Observers are not retained: remove them before they die. Adding or
// removing observers from inside a handler is safe: an observer added during a
// post is first called by the next post, one removed is not called again.
class NotificationCenter {
public:
    static NotificationCenter* getInstance();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // Calls `(target->*selector)(posted object)` on every post of `name` whose
    // object is `object` (null: any object). The same target and name twice is
    // refused.
    void addObserver(Ref* target, SelCallFuncO selector, std::string_view name, Ref* object = nullptr);
    // Removes `target`'s observer of `name`.
    void removeObserver(Ref* target, std::string_view name);
    // Removes every observer of `target`; returns how many there were.
    int removeAllObservers(Ref* target);
    // Removes every observer of every name (a fresh start).
    void removeAllObservers();
    // Calls the matching observers in the order they were added.
    void postNotification(std::string_view name, Ref* object = nullptr);
    // Whether `target` observes `name`.
    bool isObserving(const Ref* target, std::string_view name) const;

private:
    friend class EngineContext;
    NotificationCenter() = default;
    void compact();

    struct Observer {
        Ref* target;  // null: removed during a post
        SelCallFuncO selector;
        std::string name;
        Ref* object;
    };
    std::vector<Observer> _observers;
    int _posting = 0;
};

}  // namespace stage
