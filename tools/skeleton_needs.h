// The skins and animations the screens set by name, per skeleton file: the
// one list the content checker and the skeleton tests hold the shipped files to.
// Depends on: the standard library.
#pragma once

#include <vector>

namespace qh_check {

// Lists, for each Spine skeleton file by path, the skin names and the animation names it is
// expected to hold, as constant data that including code can loop over. A name that a screen
// starts to use has to be added to its row here, or checks built on this table will not look for
// it.
struct SkeletonNeeds {
    // Relative path beginning at res/, so it resolves from the folder that holds res.
    const char* json;
    // May be empty: summonbtn.json lists no skin and one animation, so a loop over this must
    // accept zero entries.
    std::vector<const char*> skins;
    std::vector<const char*> animations;
};

// Inline gives the program one shared table however many sources include the header. The array
// takes its length from its rows, so a new skeleton needs only another row.
inline const SkeletonNeeds kSkeletonNeeds[] = {
    {"res/GameRes/spine/ui/scene.json",
     {"scene", "scenejp", "sceneen", "result"},
     {"none", "close", "open", "open_result"}},
    {"res/GameRes/spine/ui/readygo.json", {"none", "readygo", "readygojp", "readygoen"}, {"none", "readygo"}},
    {"res/GameRes/spine/ui/winlose.json",
     {"win", "winjp", "winen", "lose", "losejp", "loseen"},
     {"win", "lose"}},
    {"res/GameRes/spine/ui/charinfo.json", {"none", "revolution"}, {"none", "open", "loop"}},
    {"res/GameRes/spine/ui/summon.json",
     {"none", "normal", "rare", "premium", "summon"},
     {"none", "open_hatch", "loop_hatch", "open_summon", "loop_summon"}},
    {"res/GameRes/spine/ui/summonbtn.json", {}, {"summonbtn"}},
    {"res/GameRes/spine/ui/portal.json", {"big", "small"}, {"portal"}},
    {"res/GameRes/spine/eff/eff_ingame.json",
     {"eff_none",   "eff_boom",    "eff_dust",       "eff_hit",       "eff_down",         "eff_ready",
      "eff_shield", "eff_ouch",    "eff_oops",       "eff_skill",     "eff_justatk",      "eff_downjp",
      "eff_ouchjp", "eff_oopsjp",  "eff_skilljp",    "eff_justatkjp", "eff_downen",       "eff_ouchen",
      "eff_oopsen", "eff_skillen", "eff_justatken",  "eff_fired",     "eff_iced",         "eff_poisoned",
      "eff_stuned", "eff_blind",   "eff_injured",    "eff_heal",      "eff_firedrelease", "eff_icedrelease",
      "eff_upatk",  "eff_updef",   "eff_updefrange", "eff_counter",   "eff_upspd",        "eff_time"},
     {"eff_none",        "eff_boom",  "eff_dust",     "eff_hit",    "eff_down",          "eff_ready",
      "eff_shield",      "eff_ouch",  "eff_oops",     "eff_mighty", "eff_justatk_ready", "eff_justatk",
      "eff_frame8",      "eff_iced",  "eff_poisoned", "eff_blind",  "eff_injured",       "eff_heal",
      "eff_icedrelease", "eff_upatk", "eff_updef",    "eff_upspd",  "eff_timefast",      "eff_timeslow"}},
};

}  // namespace qh_check
