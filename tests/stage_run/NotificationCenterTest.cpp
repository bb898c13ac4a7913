/*
 * Runs NotificationCenter with listeners that append to a log held by the running test, so who was
 * reached, and in what order, is compared as one list of strings. The first test covers the choice
 * of recipients by name and object. The second changes the registrations from a hook while a post
 * is still being delivered.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "run/NotificationCenter.h"

using namespace stage;

namespace {

class Listener : public Ref {
public:
    Listener(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
    // The center is shared by the whole process while listeners live on a test's stack, so a
    // registration left behind would refer to a dead object in a later test.
    ~Listener() override { NotificationCenter::getInstance()->removeAllObservers(this); }
    void heard(Ref* object) {
        // The entry is written before the hook runs, so the log shows the delivery that triggered
        // a change in registrations.
        log->push_back(name + (object ? ":obj" : ":null"));
        if (hook) hook();
    }
    std::string name;
    std::vector<std::string>* log;
    std::function<void()> hook;
};

class Token : public Ref {};

const SelCallFuncO kHeard = callfuncO_selector(Listener::heard);

TEST(NotificationCenterTest, PostsByNameAndObjectFilter) {
    NotificationCenter* center = NotificationCenter::getInstance();
    std::vector<std::string> log;
    Listener any("any", &log), filtered("filtered", &log), other("other", &log);
    Token token, stranger;
    center->addObserver(&any, kHeard, "ping");
    center->addObserver(&any, kHeard, "ping");  // twice: refused
    center->addObserver(&filtered, kHeard, "ping", &token);
    center->addObserver(&other, kHeard, "pong");
    // A post without an object passes null, which does not match the &token filter of `filtered`.
    // The next post matches both listeners, and &stranger reaches just `any`, whose registration
    // has no filter.
    center->postNotification("ping");
    center->postNotification("ping", &token);
    center->postNotification("ping", &stranger);
    EXPECT_EQ(log, (std::vector<std::string>{"any:null", "any:obj", "filtered:obj", "any:obj"}));
    log.clear();
    center->removeObserver(&any, "ping");
    center->postNotification("ping", &token);
    center->postNotification("nobody");
    EXPECT_EQ(log, (std::vector<std::string>{"filtered:obj"}));
    EXPECT_TRUE(center->isObserving(&other, "pong"));
    // The return value is the number of registrations dropped, here the single "pong".
    EXPECT_EQ(center->removeAllObservers(&other), 1);
    EXPECT_FALSE(center->isObserving(&other, "pong"));
}

TEST(NotificationCenterTest, ObserversChangedDuringAPost) {
    NotificationCenter* center = NotificationCenter::getInstance();
    std::vector<std::string> log;
    Listener a("a", &log), b("b", &log), c("c", &log), late("late", &log);
    center->addObserver(&a, kHeard, "evt");
    center->addObserver(&b, kHeard, "evt");
    center->addObserver(&c, kHeard, "evt");
    // `a` removes itself and `c` and adds `late`; `b` still hears this post.
    a.hook = [&] {
        center->removeAllObservers(&a);
        center->removeObserver(&c, "evt");
        center->addObserver(&late, kHeard, "evt");
    };
    // `c` was registered after `a`, so it is removed before its turn comes, while `late` is held
    // back until the next post. By then `a` is no longer registered and its hook stays idle.
    center->postNotification("evt");
    EXPECT_EQ(log, (std::vector<std::string>{"a:null", "b:null"}));
    log.clear();
    center->postNotification("evt");
    EXPECT_EQ(log, (std::vector<std::string>{"b:null", "late:null"}));
}

}  // namespace
