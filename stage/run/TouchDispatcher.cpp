/*
 * Turns each batch of finger inputs into call-backs on the registered receivers and keeps one
 * Touch object per finger from its began to its end. handleTouches sets _dispatching, hands the
 * batch to dispatchBegan or dispatchOngoing, then lets endDispatch settle the receiver lists.
 * While a dispatch runs, removed receivers are only nulled and new ones wait in _pending, so the
 * loops over the lists stay valid. Whether a touch is swallowed is decided once, at its began, and
 * kept in _active for the later phases. Finished touches go to _freeTouches, to serve a later tap
 * with the same id.
 */
#include "run/TouchDispatcher.h"

#include <algorithm>

#include "base/EngineContext.h"
#include "base/Log.h"
#include "base/Touch.h"

namespace stage {

namespace {
constexpr size_t kMaxFreeTouches = 10;
}

TouchDispatcher* EngineContext::touchDispatcher() {
    if (!_touchDispatcher) {
        _touchDispatcher = new TouchDispatcher();
        adopt(kTouchDispatcherSlot, [] {
            // With the receivers gone first, the cancel that follows calls nobody: it only moves
            // the active touches to the free list, which the last step then releases.
            current()._touchDispatcher->removeAllDelegates();
            current()._touchDispatcher->cancelAllTouches();
            current()._touchDispatcher->releaseSpareTouches();
        });
    }
    return _touchDispatcher;
}

TouchDispatcher::TouchDispatcher() {
    _targeted.reserve(32);
    _standard.reserve(16);
    _pending.reserve(8);
    _active.reserve(10);
    _freeTouches.reserve(kMaxFreeTouches);
    _unswallowed.reserve(10);
    _cancelInputs.reserve(10);
}

TouchDispatcher::~TouchDispatcher() {
    // Each pointer in these two lists carries one reference held by the dispatcher; the pointers
    // in Entry::claimed carry none, so they need no release.
    for (Active& a : _active) a.touch->release();
    for (Touch* t : _freeTouches) t->release();
}

// --- receivers ---------------------------------------------------------------

void TouchDispatcher::insertSorted(std::vector<Entry>& list, Entry&& entry) {
    // upper_bound finds the place after equal priorities, which keeps ties in the order added: a
    // new 5 put into 0, 5, 5, 9 lands at index 3, just before the 9.
    auto at = std::upper_bound(list.begin(), list.end(), entry.priority,
                               [](int priority, const Entry& e) { return priority < e.priority; });
    list.insert(at, std::move(entry));
}

void TouchDispatcher::add(Entry&& entry) {
    if (!entry.delegate) {
        STAGE_ASSERT(false, "TouchDispatcher: delegate is null");
        return;
    }
    if (isRegistered(entry.delegate)) {
        STAGE_ASSERT(false, "TouchDispatcher: delegate is already registered");
        return;
    }
    if (entry.targeted) entry.claimed.reserve(4);
    // Inserting into a live list now would shift the indices of the running loop and could
    // reallocate the entries it holds references to, so the entry waits for endDispatch.
    if (_dispatching) {
        _pending.push_back(std::move(entry));
    } else {
        insertSorted(entry.targeted ? _targeted : _standard, std::move(entry));
    }
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    add(Entry{delegate, priority, swallowsTouches, true, {}});
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    add(Entry{delegate, priority, false, false, {}});
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate) return;
    // _pending is searched too, so a receiver added and removed within one dispatch never reaches
    // the live lists.
    for (std::vector<Entry>* list : {&_targeted, &_standard, &_pending}) {
        for (Entry& e : *list) {
            if (e.delegate == delegate) {
                e.delegate = nullptr;
                e.claimed.clear();
            }
        }
    }
    _needsCompact = true;
    // During a dispatch the nulled entries stay in place until handleTouches finishes; otherwise
    // they are erased at once.
    if (!_dispatching) endDispatch();
}

void TouchDispatcher::removeAllDelegates() {
    for (std::vector<Entry>* list : {&_targeted, &_standard, &_pending}) {
        for (Entry& e : *list) {
            e.delegate = nullptr;
            e.claimed.clear();
        }
    }
    _needsCompact = true;
    if (!_dispatching) endDispatch();
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    // Entries removed during a dispatch hold a null delegate until they are compacted, so a null
    // argument would otherwise match one of them.
    if (!delegate) return false;
    for (const std::vector<Entry>* list : {&_targeted, &_standard, &_pending}) {
        for (const Entry& e : *list) {
            if (e.delegate == delegate) return true;
        }
    }
    return false;
}

// Drops the dead entries first, including those in _pending, so that only live receivers are
// merged. Pending entries go in by order of adding, which insertSorted needs to keep ties right.
void TouchDispatcher::endDispatch() {
    if (_needsCompact) {
        auto dead = [](const Entry& e) { return e.delegate == nullptr; };
        _targeted.erase(std::remove_if(_targeted.begin(), _targeted.end(), dead), _targeted.end());
        _standard.erase(std::remove_if(_standard.begin(), _standard.end(), dead), _standard.end());
        _pending.erase(std::remove_if(_pending.begin(), _pending.end(), dead), _pending.end());
        _needsCompact = false;
    }
    for (Entry& e : _pending) insertSorted(e.targeted ? _targeted : _standard, std::move(e));
    _pending.clear();
}

// --- touches -----------------------------------------------------------------

Touch* TouchDispatcher::obtainTouch(int id) {
    // Reuse a finished touch of the same finger that nobody else holds any more
    // (a fresh one is also held by the pool until the frame ends): no
    // allocation per tap.
    for (size_t i = 0; i < _freeTouches.size(); ++i) {
        Touch* t = _freeTouches[i];
        // A count of 1 means that only this list still holds the touch. One that a receiver has
        // retained is passed over, since reusing it would change the touch under its holder.
        if (t->getId() == id && t->getReferenceCount() == 1) {
            _freeTouches.erase(_freeTouches.begin() + static_cast<std::ptrdiff_t>(i));
            return t;
        }
    }
    Touch* t = Touch::create(id);
    t->retain();
    return t;
}

void TouchDispatcher::releaseSpareTouches() {
    for (Touch* t : _freeTouches) t->release();
    _freeTouches.clear();
}

// Takes over the dispatcher's reference: a kept touch stays retained without another retain, and
// one that finds the list full is released.
void TouchDispatcher::recycleTouch(Touch* touch) {
    if (_freeTouches.size() < kMaxFreeTouches) {
        _freeTouches.push_back(touch);
    } else {
        touch->release();
    }
}

void TouchDispatcher::handleTouches(TouchPhase phase, const TouchInput* inputs, size_t count) {
    if (!inputs || count == 0) return;
    // A nested batch would clear _unswallowed and run endDispatch while the outer loops still use
    // those lists, so it is dropped.
    if (_dispatching) {
        STAGE_ASSERT(false, "TouchDispatcher: touches dispatched from inside a touch call-back");
        return;
    }
    _dispatching = true;
    _unswallowed.clear();
    if (phase == TouchPhase::kBegan) {
        dispatchBegan(inputs, count);
    } else {
        dispatchOngoing(phase, inputs, count);
    }
    _dispatching = false;
    endDispatch();
}

void TouchDispatcher::dispatchBegan(const TouchInput* inputs, size_t count) {
    for (size_t n = 0; n < count; ++n) {
        const TouchInput& in = inputs[n];
        // Touches accepted earlier in this batch are already in _active, so an id repeated within
        // one batch is caught as well.
        const bool down =
            std::any_of(_active.begin(), _active.end(), [&](const Active& a) { return a.touch->getId() == in.id; });
        if (down) {
            logAt(LogLevel::kWarning, "TouchDispatcher: touch %d began twice; ignored", in.id);
            continue;
        }
        Touch* touch = obtainTouch(in.id);
        touch->begin(in.location, in.screenLocation);
        bool swallowed = false;
        // Entries are only marked during a dispatch, never moved: indices hold.
        for (size_t i = 0; i < _targeted.size() && !swallowed; ++i) {
            if (!_targeted[i].delegate) continue;
            if (!_targeted[i].delegate->onTouchBegan(touch)) continue;
            // The entry is looked at again after the call-back, which may have nulled its
            // delegate. A claim without swallowing is recorded and the search goes on: if priority
            // -1 claims without swallowing and priority 0 claims and swallows, both get the later
            // moves, while priority 5 is never asked.
            Entry& e = _targeted[i];
            if (!e.delegate) continue;  // removed itself while claiming
            e.claimed.push_back(touch);
            swallowed = e.swallows;
        }
        _active.push_back(Active{touch, swallowed});
        if (!swallowed) _unswallowed.push_back(touch);
    }
    if (_unswallowed.empty()) return;
    for (size_t i = 0; i < _standard.size(); ++i) {
        // The delegate is tested at each step because an earlier receiver in this loop may have
        // removed a later one.
        if (_standard[i].delegate) _standard[i].delegate->onTouchesBegan(_unswallowed);
    }
}

void TouchDispatcher::dispatchOngoing(TouchPhase phase, const TouchInput* inputs, size_t count) {
    const bool finishing = phase != TouchPhase::kMoved;
    // Touches that end in this batch; released after every receiver has seen them.
    size_t finishedFrom = _active.size();
    for (size_t n = 0; n < count; ++n) {
        const TouchInput& in = inputs[n];
        auto it = std::find_if(_active.begin(), _active.begin() + static_cast<std::ptrdiff_t>(finishedFrom),
                               [&](const Active& a) { return a.touch->getId() == in.id; });
        if (it == _active.begin() + static_cast<std::ptrdiff_t>(finishedFrom)) continue;
        // Both values are copied out before the swap below, after which the iterator refers to a
        // different touch.
        Touch* touch = it->touch;
        const bool swallowed = it->swallowed;
        if (finishing) {
            // Park it at the end of the list so lookups of later inputs skip it.
            --finishedFrom;
            // With A, B, C active and A ending, finishedFrom drops from 3 to 2 and the list
            // becomes C, B, A. Later lookups search only C and B, so a second end for A in the
            // same batch is ignored.
            std::iter_swap(it, _active.begin() + static_cast<std::ptrdiff_t>(finishedFrom));
        }
        touch->moveTo(in.location, in.screenLocation);
        for (size_t i = 0; i < _targeted.size(); ++i) {
            Entry& e = _targeted[i];
            if (!e.delegate) continue;
            auto claim = std::find(e.claimed.begin(), e.claimed.end(), touch);
            if (claim == e.claimed.end()) continue;
            // The claim is erased before the call-back, because a receiver that unregisters itself
            // there clears this vector and would leave the iterator invalid.
            if (finishing) e.claimed.erase(claim);
            switch (phase) {
                case TouchPhase::kMoved: e.delegate->onTouchMoved(touch); break;
                case TouchPhase::kEnded: e.delegate->onTouchEnded(touch); break;
                default: e.delegate->onTouchCancelled(touch); break;
            }
        }
        if (!swallowed) _unswallowed.push_back(touch);
    }
    if (!_unswallowed.empty()) {
        for (size_t i = 0; i < _standard.size(); ++i) {
            TouchDelegate* d = _standard[i].delegate;
            if (!d) continue;
            switch (phase) {
                case TouchPhase::kMoved: d->onTouchesMoved(_unswallowed); break;
                case TouchPhase::kEnded: d->onTouchesEnded(_unswallowed); break;
                default: d->onTouchesCancelled(_unswallowed); break;
            }
        }
    }
    // The all-touches receivers have had their call by now, so the objects can be given up for
    // reuse.
    for (size_t i = finishedFrom; i < _active.size(); ++i) recycleTouch(_active[i].touch);
    _active.erase(_active.begin() + static_cast<std::ptrdiff_t>(finishedFrom), _active.end());
}

void TouchDispatcher::cancelAllTouches() {
    if (_active.empty() || _dispatching) return;
    _cancelInputs.clear();
    // The inputs are copied to a buffer of their own, at each touch's last known position, because
    // the dispatch reorders and shrinks _active as it goes.
    for (const Active& a : _active) {
        _cancelInputs.push_back(TouchInput{a.touch->getId(), a.touch->getLocation(), a.touch->getLocationInView()});
    }
    handleTouches(TouchPhase::kCancelled, _cancelInputs.data(), _cancelInputs.size());
}

}  // namespace stage
