// XmlLoader: reads the four XML data files ("res/GameRes/xml/Units.xml",
// "Passive.xml", "Stage.xml", "Event.xml") with pugixml and appends their
// records to UnitDef, PassiveSkill, StageMgr and EventClass. Unit and passive
// names are copied out of LanguageData, so the text tables go first.
// Depends on: eng::FileUtils, eng::getCurrentLanguage, pugixml.
#pragma once

#include <string>

class XmlLoader {
public:
    static XmlLoader& getInstance();
    static void releaseInstance();

    // Units, passives, stages, events, in that order. Appends: nothing clears
    // a catalog first, so call it once per process.
    void LoadXmlFile();

    // Each returns false when its file is missing or malformed; the catalog
    // is then left as it was and the problem is in ContentReport.
    bool LoadUnitXmlFile();
    bool LoadPassiveXmlFile();
    bool LoadStageXmlFile();
    bool LoadEventXmlFile();  // texts in the language of eng::getCurrentLanguage()

    // Directory the four files are read from; "res/GameRes/xml/" unless a
    // test points it elsewhere.
    void SetXmlDirectory(const std::string& directory) { _directory = directory; }
    const std::string& GetXmlDirectory() const { return _directory; }

    // Integer and float conversion of element text: atoi and strtod
    // semantics (leading blanks, sign, digits; anything else gives 0). The
    // integer saturates instead of overflowing.
    static int ToInt(const char* text);
    static float ToFloat(const char* text);

private:
    XmlLoader() = default;

    std::string _directory = "res/GameRes/xml/";
};
