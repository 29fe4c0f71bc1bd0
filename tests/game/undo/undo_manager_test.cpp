/*
 * Pins down the order in which UndoManager runs, releases and announces its steps. The recorded
 * actions and the manager's three events write into one journal, so a single list comparison shows
 * both what happened and in which sequence. Steps come off newest first, while the actions inside
 * a step run in the order they were recorded. Tests that are not about recording clear the journal
 * after it, to drop the "registered" lines.
 */
#include "game/undo/undo_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes "name.undo" and "name.dispose" into a shared journal.
class JournalAction : public UndoAction {
 public:
  JournalAction(std::vector<std::string>& journal, std::string name, bool throws = false)
      : _journal(journal), _name(std::move(name)), _throws(throws) {}
  void Undo() override {
    // Written before the throw, so a failing action still shows up in the journal.
    _journal.push_back(_name + ".undo");
    if (_throws) throw std::runtime_error("broken action");
  }
  void Dispose() override { _journal.push_back(_name + ".dispose"); }

 private:
  std::vector<std::string>& _journal;
  std::string _name;
  bool _throws;
};

struct UndoManagerFixture : ::testing::Test {
  UndoManager manager;
  std::vector<std::string> journal;

  UndoManagerFixture() {
    manager.UndoActionRegisteredEvent.Add([this] { Note("registered"); });
    manager.UndoActionPerformedEvent.Add([this] { Note("performed"); });
    manager.UndoActionsDisposedEvent.Add([this] { Note("disposed"); });
  }
  // The count is read while the event is being raised. "performed 1" after two records therefore
  // shows that the undone step was already off the stack when it was announced.
  void Note(const std::string& event) { journal.push_back(event + " " + std::to_string(manager.UndoActionsCount())); }

  // Records one step with an action for each name, in the given order. The action named by the
  // second argument throws when it is undone.
  void Step(std::initializer_list<const char*> names, const char* throwing = "") {
    std::vector<std::unique_ptr<UndoAction>> actions;
    for (const char* name : names)
      actions.push_back(std::make_unique<JournalAction>(journal, name, std::string(name) == throwing));
    manager.Record(std::move(actions));
  }
};

TEST_F(UndoManagerFixture, AStepIsUndoneThenDisposedInRecordingOrderBeforeItIsAnnounced) {
  Step({"a1", "a2"});
  Step({"b1", "b2", "b3"});
  journal.clear();

  manager.Undo();
  EXPECT_THAT(journal,
              ElementsAre("b1.undo", "b2.undo", "b3.undo", "b1.dispose", "b2.dispose", "b3.dispose", "performed 1"));
  journal.clear();
  manager.Undo();
  EXPECT_THAT(journal, ElementsAre("a1.undo", "a2.undo", "a1.dispose", "a2.dispose", "performed 0"));
}

TEST_F(UndoManagerFixture, EveryRecordIsOneStepEvenWhenEmpty) {
  Step({"a1", "a2", "a3"});
  // A step without actions still counts and takes one undo of its own, which announces itself but
  // runs nothing.
  manager.Record({});
  EXPECT_EQ(manager.UndoActionsCount(), 2U);
  EXPECT_THAT(journal, ElementsAre("registered 1", "registered 2"));
  journal.clear();
  manager.Undo();
  EXPECT_THAT(journal, ElementsAre("performed 1"));
}

TEST_F(UndoManagerFixture, UndoWithNothingRecordedDoesNothing) {
  manager.Undo();
  EXPECT_THAT(journal, IsEmpty());
  EXPECT_EQ(manager.UndoActionsCount(), 0U);
}

TEST_F(UndoManagerFixture, DisposeReleasesEveryStepOldestFirstWithoutUndoing) {
  Step({"a1", "a2"});
  Step({"b1"});
  journal.clear();
  // Disposal goes from the oldest step to the newest, the opposite of undo, and is announced once
  // at the end with the stack already empty.
  manager.Dispose();
  EXPECT_THAT(journal, ElementsAre("a1.dispose", "a2.dispose", "b1.dispose", "disposed 0"));
  journal.clear();
  manager.Dispose();  // a new level on an empty stack still announces it
  manager.Undo();
  EXPECT_THAT(journal, ElementsAre("disposed 0"));
}

TEST_F(UndoManagerFixture, AFailingActionStillRemovesAndReleasesItsStep) {
  Step({"a1"});
  Step({"b1", "b2", "b3"}, "b2");
  journal.clear();
  // The exception reaches the caller. b3 is no longer undone, yet all three actions are disposed
  // and the step is gone; "performed" is not announced.
  EXPECT_THROW(manager.Undo(), std::runtime_error);
  EXPECT_THAT(journal, ElementsAre("b1.undo", "b2.undo", "b1.dispose", "b2.dispose", "b3.dispose"));
  EXPECT_EQ(manager.UndoActionsCount(), 1U);
  journal.clear();
  // The failure leaves the manager usable: the next undo goes on with the older step.
  manager.Undo();
  EXPECT_THAT(journal, ElementsAre("a1.undo", "a1.dispose", "performed 0"));
}

TEST_F(UndoManagerFixture, AStepRecordedWhileUndoingStaysOnTheStack) {
  std::vector<std::unique_ptr<UndoAction>> actions;
  struct Recorder : UndoAction {
    UndoManager& manager;
    explicit Recorder(UndoManager& m) : manager(m) {}
    // Calls back into the manager in the middle of its own undo. The running step has to be off
    // the stack by then; removing the top step afterwards would take away the new one instead.
    void Undo() override { manager.Record({}); }
  };
  actions.push_back(std::make_unique<Recorder>(manager));
  manager.Record(std::move(actions));
  manager.Undo();
  // One step went and one came. The one left is the empty step recorded during the undo.
  EXPECT_EQ(manager.UndoActionsCount(), 1U);
}

}  // namespace
}  // namespace game
