// EventClass: the catalog of story events read from "Event.xml". Texts are in
// the device language, chosen when the file was read. Depends on: nothing.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

constexpr int kEventPageCount = 30;

// One story event, shown around a main-line stage in one story phase.
struct EVENT_ST {
    int index = 0;      // 0-based position in the file
    int Stage = 0;      // the nowStage it belongs to
    int EventType = 0;  // the mainMissionType (story phase) it belongs to
    int UnitNum = 0;
    std::string unit1Name;
    std::string unit2Name;
    int Unit1Number = 0;
    int Unit2Number = 0;
    int PageCount = 0;  // 0..30 once in the catalog
    // Speaking portrait of each page, 0..2 (the loader reports other values).
    std::array<int, kEventPageCount> PageUnitNumber{};
    // Page texts; each backslash-n pair of the file is a real line break here.
    std::vector<std::string> contents;
};

class EventClass {
public:
    static EventClass& getInstance();
    static void releaseInstance();

    void DataInit();

    // Copies the record, numbers it and turns every backslash-n pair of
    // its contents into a line break. contents always ends up with 30 texts
    // and PageCount is limited to 0..30, so pages can be indexed safely.
    void AddDefaultEvent(EVENT_ST event);

    // The first event in file order whose Stage equals nowStage and whose
    // EventType equals mainMissionType, or null. The game passes
    // SingletonClass::nowStage and SingletonClass::mainMissionType (this
    // library sits below the one that owns them).
    const EVENT_ST* GetNowEvent(int nowStage, int mainMissionType) const;

    int GetEventCount() const { return static_cast<int>(_events.size()); }
    const std::vector<std::unique_ptr<EVENT_ST>>& GetEventList() const { return _events; }

private:
    EventClass() = default;

    std::vector<std::unique_ptr<EVENT_ST>> _events;
    int _counter = 0;
};
