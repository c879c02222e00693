// EventClass: story events in file order, numbered by a running counter.
// Page texts are authored on one line; every backslash-n pair becomes a line
// break here. Depends on: LanguageData (line-break rule).
#include "data/EventClass.h"

#include <algorithm>

#include "data/LanguageData.h"

namespace {

std::unique_ptr<EventClass>& instanceSlot() {
    static std::unique_ptr<EventClass> instance;
    return instance;
}

}  // namespace

EventClass& EventClass::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new EventClass());
        slot->DataInit();
    }
    return *slot;
}

void EventClass::releaseInstance() {
    instanceSlot().reset();
}

void EventClass::DataInit() {
    _events.clear();
    _counter = 0;
}

void EventClass::AddDefaultEvent(EVENT_ST event) {
    auto record = std::make_unique<EVENT_ST>(std::move(event));
    record->index = _counter;
    // The dialog reads PageUnitNumber and contents for pages 0..PageCount-1.
    record->PageCount = std::clamp(record->PageCount, 0, kEventPageCount);
    // The dialog indexes contents by page up to 30: keep exactly 30 entries.
    record->contents.resize(kEventPageCount);
    for (auto& text : record->contents) {
        if (text.find("\\n") != std::string::npos) text = LanguageData::BreakLines(text, false);
    }
    _events.push_back(std::move(record));
    ++_counter;
}

const EVENT_ST* EventClass::GetNowEvent(int nowStage, int mainMissionType) const {
    for (const auto& event : _events) {
        if (event->Stage == nowStage && event->EventType == mainMissionType) return event.get();
    }
    return nullptr;
}
