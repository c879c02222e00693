// Fuzz target: the four XML data files. The first byte picks Units.xml,
// Passive.xml, Stage.xml or Event.xml, the rest is the file; it is loaded
// over the shipped text tables and every lookup of the filled catalog is run.
#include <string>

#include "data/ContentReport.h"
#include "data/EventClass.h"
#include "data/PassiveSkill.h"
#include "data/StageMgr.h"
#include "data/UnitDef.h"
#include "data/XmlLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::LoadShippedContent();  // the text tables the catalogs copy names from
    static const char* const kFiles[] = {"Units.xml", "Passive.xml", "Stage.xml", "Event.xml"};
    const int file = data[0] % 4;
    fuzz::WriteScratchFile(kFiles[file], data + 1, size - 1);

    // Empty catalogs for this input alone: each loader appends to its catalog.
    UnitDef::releaseInstance();
    PassiveSkill::releaseInstance();
    StageMgr::releaseInstance();
    EventClass::releaseInstance();
    XmlLoader& loader = XmlLoader::getInstance();
    loader.SetXmlDirectory(fuzz::ScratchFolder() + "/");
    switch (file) {
        case 0:
            loader.LoadUnitXmlFile();
            break;
        case 1:
            loader.LoadPassiveXmlFile();
            break;
        case 2:
            loader.LoadStageXmlFile();
            break;
        default:
            loader.LoadEventXmlFile();
            break;
    }
    for (int i = -1; i <= UnitDef::getInstance().GetUnitCount(); ++i)
        (void)UnitDef::getInstance().GetUnitIndex(i);
    for (int i = -1; i <= PassiveSkill::getInstance().GetPassiveSkillCount(); ++i) {
        (void)PassiveSkill::getInstance().GetPassiveSkillIndex(i);
    }
    for (int i = 0; i < StageMgr::getInstance().GetStageCount(); ++i) {
        if (StageMgr::getInstance().GetStageInfo(i) == nullptr) fuzz::Finding("a loaded stage is missing");
    }
    for (int stage = -1; stage <= 16; ++stage) {
        for (int phase = -1; phase <= 5; ++phase) (void)EventClass::getInstance().GetNowEvent(stage, phase);
    }
    UnitDef::releaseInstance();
    PassiveSkill::releaseInstance();
    StageMgr::releaseInstance();
    EventClass::releaseInstance();
    XmlLoader::releaseInstance();
    ContentReport::releaseInstance();
    return 0;
}
