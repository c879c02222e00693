// Shared fixture for the engine core tests: a fresh Director with one running
// scene per test, frame stepping at 1/60 s, captured engine log lines, and a
// node that records its lifecycle into a shared journal.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace coretest {

inline constexpr float kFrame = 1.0f / 60.0f;

// Appends "enter:<name>", "exit:<name>", "cleanup:<name>", "dtor:<name>".
class JournalNode : public eng::Node {
public:
    // The journal is borrowed and must outlive the node, since even the destructor writes to it.
    JournalNode(std::string name, std::vector<std::string>* journal) : _journal(journal) {
        setName(std::move(name));
    }
    ~JournalNode() override { _journal->push_back("dtor:" + getName()); }
    void onEnter() override { _journal->push_back("enter:" + getName()); }
    void onExit() override { _journal->push_back("exit:" + getName()); }
    // Records itself before calling the base, so a parent's line comes before those of its
    // children.
    void cleanup() override {
        _journal->push_back("cleanup:" + getName());
        Node::cleanup();
    }

private:
    std::vector<std::string>* _journal;
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each line is copied because a string_view does not own its text. The sink holds the
        // fixture, so TearDown has to remove it.
        eng::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
        director()->reset();
        auto fresh = eng::Scene::create();
        scene = fresh.get();
        director()->runWithScene(std::move(fresh));
    }
    void TearDown() override {
        // Nodes write to the journal as they die, so the scene must go while the fixture's members
        // still exist; the sink is removed last to catch what the reset logs.
        director()->reset();
        eng::setLogSink({});
    }

    static eng::Director* director() { return eng::Director::getInstance(); }
    static void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) director()->mainLoop(dt);
    }
    template <class T = eng::Node>
    T* add(std::unique_ptr<T> node, eng::Node* parent = nullptr) {
        // The parent owns the node; the returned pointer is borrowed and keeps the node's own
        // type.
        return (parent ? parent : scene)->addChildAs(std::move(node));
    }
    eng::Node* addNode(const std::string& name, eng::Node* parent = nullptr) {
        auto node = eng::Node::create();
        node->setName(name);
        return add(std::move(node), parent);
    }
    JournalNode* addJournal(const std::string& name, eng::Node* parent = nullptr) {
        return add(std::make_unique<JournalNode>(name, &journal), parent);
    }

    // Owned by the Director: it dangles once the scene is replaced or the Director is reset.
    eng::Scene* scene = nullptr;
    std::vector<std::string> journal;
    std::vector<std::string> logLines;
};

}  // namespace coretest
