/*
 * Delivers named posts to registered observers by walking one list in order of registration.
 * Removal clears an entry's target instead of erasing it directly, so a post under way keeps its
 * indexes. Cleared entries are erased at once when no post runs, otherwise when the outermost post
 * ends; the posting count covers handlers that post again.
 */
#include "run/NotificationCenter.h"

#include <algorithm>

#include "base/EngineContext.h"
#include "base/Log.h"

namespace stage {

NotificationCenter* EngineContext::notificationCenter() {
    if (!_notificationCenter) {
        _notificationCenter = new NotificationCenter();
        adopt(kNotificationCenterSlot, [] { current()._notificationCenter->removeAllObservers(); });
    }
    return _notificationCenter;
}

NotificationCenter* NotificationCenter::getInstance() { return engine().notificationCenter(); }

void NotificationCenter::removeAllObservers() {
    for (Observer& o : _observers) o.target = nullptr;
    if (!_posting) compact();
}

void NotificationCenter::addObserver(Ref* target, SelCallFuncO selector, std::string_view name, Ref* object) {
    if (!target || !selector) {
        STAGE_ASSERT(false, "addObserver: target or selector is null");
        return;
    }
    // Neither the selector nor the object is compared, so a second registration with another
    // object is dropped and the first stays in force.
    if (isObserving(target, name)) return;
    _observers.push_back(Observer{target, selector, std::string(name), object});
}

void NotificationCenter::removeObserver(Ref* target, std::string_view name) {
    for (Observer& o : _observers) {
        if (o.target == target && o.name == name) o.target = nullptr;
    }
    if (!_posting) compact();
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int removed = 0;
    for (Observer& o : _observers) {
        // The null test keeps entries already cleared during a post out of the count.
        if (target && o.target == target) {
            o.target = nullptr;
            ++removed;
        }
    }
    if (!_posting) compact();
    return removed;
}

void NotificationCenter::postNotification(std::string_view name, Ref* object) {
    ++_posting;
    // Index loop over the observers present at the start: handlers may append.
    const size_t count = _observers.size();
    for (size_t i = 0; i < count; ++i) {
        const Observer& o = _observers[i];
        if (!o.target || o.name != name) continue;
        // An observer registered for object A is skipped when the post carries B or null.
        if (o.object && o.object != object) continue;
        // Read out before the call: the handler may add an observer, which can reallocate the list
        // and leave `o` dangling.
        Ref* target = o.target;
        const SelCallFuncO selector = o.selector;
        (target->*selector)(object);
    }
    if (--_posting == 0) compact();
}

bool NotificationCenter::isObserving(const Ref* target, std::string_view name) const {
    return std::any_of(_observers.begin(), _observers.end(),
                       [&](const Observer& o) { return o.target && o.target == target && o.name == name; });
}

void NotificationCenter::compact() {
    _observers.erase(std::remove_if(_observers.begin(), _observers.end(), [](const Observer& o) { return !o.target; }),
                     _observers.end());
}

}  // namespace stage
