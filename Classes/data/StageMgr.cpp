// StageMgr: main-line stages in file order. Depends on: nothing.
#include "data/StageMgr.h"

#include <algorithm>

namespace {
std::unique_ptr<StageMgr>& instanceSlot() {
    static std::unique_ptr<StageMgr> instance;
    return instance;
}
}  // namespace

StageMgr& StageMgr::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new StageMgr());
        slot->DataInit();
    }
    return *slot;
}

void StageMgr::releaseInstance() {
    instanceSlot().reset();
}

void StageMgr::DataInit() {
    _stages.clear();
}

void StageMgr::AddDefaultMon(const STAGE_ST& stage) {
    auto record = std::make_unique<STAGE_ST>(stage);
    // Only -1 marks an empty slot: a slot left at 0 is an enemy of kind 0.
    record->monCount = static_cast<int>(
        std::count_if(record->Mon.begin(), record->Mon.end(), [](int kind) { return kind != -1; }));
    _stages.push_back(std::move(record));
}

const STAGE_ST* StageMgr::GetStageInfo(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= _stages.size()) return nullptr;
    return _stages[static_cast<std::size_t>(position)].get();
}
