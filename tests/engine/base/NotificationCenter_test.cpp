/*
 * Checks the order of delivery, the filtering by name and the removal of observers while a post is
 * being delivered.
 */
#include "engine/base/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(NotificationCenter, PostsToTheNamesObserversInOrderAndObserversMayLeaveWhileHandling) {
    engine::NotificationCenter centre;
    std::vector<std::string> calls;
    // Only the addresses matter, as the identities of the observers.
    int a = 0, b = 0, c = 0;
    centre.addObserver(&a, "event_come_to_foreground", [&](engine::Ref*) {
        calls.push_back("a");
        centre.removeObserver(&b, "event_come_to_foreground"); // b leaves before its turn
    });
    centre.addObserver(&b, "event_come_to_foreground", [&](engine::Ref*) { calls.push_back("b"); });
    centre.addObserver(&c, "other", [&](engine::Ref*) { calls.push_back("c"); });
    centre.postNotification("event_come_to_foreground");
    centre.postNotification("event_come_to_foreground");
    // The removal counts within the post already under way, so b misses even the first one.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(centre.postedCount("event_come_to_foreground"), 2u);
    centre.removeAllObservers(&a);
    centre.postNotification("event_come_to_foreground");
    EXPECT_EQ(calls.size(), 2u);
}
