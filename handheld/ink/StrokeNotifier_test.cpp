/*
 * Tests CStrokeNotifier with a listener that logs each call to a shared vector and can run a hook
 * on points. The tests cover notification order, the source pointer passed, removal of only the
 * first equal entry, and removal during a notification.
 */
#include "handheld/ink/StrokeNotifier.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Records every call as "name:kind keys x y".
class RecordingListener : public CStrokeListener {
 public:
  RecordingListener(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  void OnStrokePoint(CStrokeNotifier* source, unsigned keys, int x, int y) override {
    Note("point", source, keys, x, y);
    // The hook runs after the call is logged, so the log still shows the listener that removed
    // another.
    if (onPoint) onPoint();
  }
  void OnStrokeEnd(CStrokeNotifier* source, unsigned keys, int x, int y) override {
    Note("end", source, keys, x, y);
  }
  CStrokeNotifier* lastSource = nullptr;
  std::function<void()> onPoint;

 private:
  void Note(const char* kind, CStrokeNotifier* source, unsigned keys, int x, int y) {
    // Kept so a test can check that the notifier passes itself as the source.
    lastSource = source;
    log_->push_back(name_ + ":" + kind + " " + std::to_string(keys) + " " + std::to_string(x) + " " +
                    std::to_string(y));
  }
  std::string name_;
  std::vector<std::string>* log_;
};

TEST(StrokeNotifierTest, TellsListenersInTheOrderAdded) {
  std::vector<std::string> log;
  RecordingListener a("a", &log), b("b", &log);
  CStrokeNotifier notifier;
  notifier.AddListener(&a);
  notifier.AddListener(&b);
  notifier.NotifyStrokePoint(1, 10, 20);
  notifier.NotifyStrokeEnd(0, 11, 21);
  EXPECT_EQ(log, (std::vector<std::string>{"a:point 1 10 20", "b:point 1 10 20", "a:end 0 11 21", "b:end 0 11 21"}));
  EXPECT_EQ(a.lastSource, &notifier);
}

TEST(StrokeNotifierTest, RemoveTakesTheFirstEqualEntryOnly) {
  std::vector<std::string> log;
  RecordingListener a("a", &log), b("b", &log);
  CStrokeNotifier notifier;
  notifier.AddListener(&a);
  notifier.AddListener(&b);
  // a is in the list twice, so removing it takes only the first entry, and the order becomes b,
  // then a.
  notifier.AddListener(&a);
  notifier.RemoveListener(&a);
  // nullptr was never added, so the count stays 2.
  notifier.RemoveListener(nullptr);  // not in the list: nothing happens
  EXPECT_EQ(notifier.ListenerCount(), 2u);
  notifier.NotifyStrokeEnd(0, 1, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"b:end 0 1 2", "a:end 0 1 2"}));
}

TEST(StrokeNotifierTest, ListenerRemovedDuringANotificationIsNotToldAgain) {
  std::vector<std::string> log;
  RecordingListener a("a", &log), b("b", &log);
  CStrokeNotifier notifier;
  notifier.AddListener(&a);
  notifier.AddListener(&b);
  // b is still in the snapshot, but the live list is checked before each call, so b is not told.
  a.onPoint = [&] { notifier.RemoveListener(&b); };
  notifier.NotifyStrokePoint(1, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"a:point 1 0 0"}));
}

}  // namespace
