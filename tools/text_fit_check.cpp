// qh_text_fit_check: every label of every layout, with every text the game
// can put there, in Korean, Japanese and English, fits the room it has.
//
//   qh_text_fit_check [--list] [--layouts DIR]     (run from the repository root;
//       --layouts checks the layouts of DIR instead of res/)
//
// A label with a box of its own (a size in the layout) must fit it: wrapped,
// and shrunk no further than its floor size (engine/ui/TextWrap). A label
// without one must fit inside the nearest ancestor that has a size (its
// button, plate or panel). Texts come from the layout itself and from the
// rules below, one per label the code writes: the text table lines it shows,
// names at their longest, numbers at their largest realistic values
// (9,999,999 gold, five-digit HP, level 99). No label is set below 20 points
// unless its layout gives it a floor of its own (minFontSize, with a comment
// saying why). Each overflow is printed as
// "layout path [language]: "text" needs W x H, has W x H"; the exit status is
// 1 when there is any. --list prints every label with its room instead.
// Depends on: the engine's layout loader and text measurement, LanguageData,
// GameDataLoader, EventClass.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Classes/data/EventClass.h"
#include "Classes/data/GameDataLoader.h"
#include "Classes/data/LanguageData.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextWrap.h"

namespace {

// Measures game texts against their labels on real layout trees. For each language, main reloads
// the game data, loads each layout afresh, collects its labels and gathers candidate texts: the
// label's own, plus those of the rules whose path suffix matches. Each text is set on the live
// label and measured, then checked against neighbouring buttons, so the label keeps the last text
// tried. The rules read the LanguageData and EventClass singletons, which is why they run only
// after the data for the current language is in. Problems gather in one list that is printed at
// the end and decides the exit status.
constexpr const char* kJapaneseFont = "res/GameRes/font/font_jp.ttf";
constexpr const char* kLongestName = "MMMMMMMMMMMM";  // the name field takes 12 characters

// Bare file names, found through the search paths set in main. With --layouts, a name that the
// given folder does not hold is skipped.
const char* const kLayouts[] = {"MainScene.csb",  "WorldScene.csb",   "GameScene.csb", "DialogPanels.csb",
                                "TitleScene.csb", "LoadingScene.csb", "IntroScene.csb"};

struct Language {
    eng::LanguageType type;
    // Goes into the findings, as in "[ja]", to tell apart the same label failing in different
    // languages.
    const char* tag;
    const char* longestName;  // a 12-character name in the language's widest letters
};

const Language kLanguages[] = {
    {eng::LanguageType::KOREAN, "ko", "퀼헤이븐퀼헤이븐퀼헤이븐"},
    {eng::LanguageType::JAPANESE, "ja", "クイルヘイブンクイルヘイ"},
    {eng::LanguageType::ENGLISH, "en", kLongestName},
};

using Texts = std::vector<std::string>;

// Hands back a reference into the loaded tables. The data is reloaded for each language, so
// callers copy the text into a Texts list instead of keeping the reference.
const std::string& Line(TextTable table, int line) {
    return LanguageData::getInstance().GetLine(table, line);
}

// Both ends are included: Lines(TextTable::Message, 4, 9) gives six texts. A first above last
// gives an empty list.
Texts Lines(TextTable table, int first, int last) {
    Texts out;
    for (int i = first; i <= last; ++i) out.push_back(Line(table, i));
    return out;
}

// Copies the whole table, so a caller can change or extend the result without touching the loaded
// data.
Texts All(TextTable table) {
    return LanguageData::getInstance().GetTable(table);
}

[[maybe_unused]] Texts Join(std::initializer_list<Texts> parts) {
    Texts out;
    for (const Texts& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Keeps each passive's text up to its first '*' and drops the rest, so "abc*10" is measured as
// "abc". Without a '*', find returns npos and substr keeps the whole text.
Texts PassiveDescriptions() {
    Texts out;
    for (const std::string& text : All(TextTable::PassiveContent))
        out.push_back(text.substr(0, text.find('*')));
    return out;
}

// Ties a label to the texts the game may put in it. Rules add up instead of replacing one another:
// a label whose path matches several gets the texts of each. "top_account/Text_lv", for instance,
// matches both its own rule and the general "Text_lv" one.
struct Rule {
    const char* layout;  // null: every layout
    // Compared as plain trailing characters, not per path part, so a short suffix also catches
    // longer names that end the same way. Put the parent's name in front to narrow it.
    const char* path;    // the label's path ends with this
    // A function and not a ready list, because kRules is built before main has loaded any text
    // table. Main calls it once per matching label in each language.
    std::function<Texts(const Language&)> texts;
};

// Picks single lines of the Ui table, in the order given, for labels whose lines are scattered or
// that show one of several.
Texts Ui(std::initializer_list<int> lines) {
    Texts out;
    for (int line : lines) out.push_back(Line(TextTable::Ui, line));
    return out;
}

// For numbers and other texts that are the same in every language. The strings are copied, so the
// result does not depend on the argument list.
Texts Fixed(std::initializer_list<const char*> texts) {
    return Texts(texts.begin(), texts.end());
}

// Returns every page of every event with each "%s" replaced by the language's longest name. It has
// the signature of Rule::texts, so the story page rules name it directly, without a lambda.
Texts EventPages(const Language& language) {
    Texts out;
    for (const auto& event : EventClass::getInstance().GetEventList()) {
        for (const std::string& page : event->contents) {
            std::string filled = page;
            // Searches from the start again after each replacement, so a page with two "%s" gets
            // the name twice. The loop ends because none of the names contains "%s" itself.
            for (std::size_t at; (at = filled.find("%s")) != std::string::npos;)
                filled.replace(at, 2, language.longestName);
            out.push_back(filled);
        }
    }
    return out;
}

// A quest's description and its count, as the quest board writes them.
Texts QuestContent(int quest) {
    return Texts{Line(TextTable::DaliyQuest, 4 + quest) + "\n[ 99 / 99 ]"};
}

// Labels that are not meant to fit their parent: the top bar's tip scrolls
// through its strip like a ticker.
const char* const kTickers[] = {"Panel_top/Panel_black/Text_content"};

// What the code writes into each label, by the end of the label's path
// (in every layout that has it). The layout's own text is always tried too.
const Rule kRules[] = {
    // every dialog's close button
    {nullptr, "Text_close", [](const Language&) { return Ui({13}); }},
    // town buttons, badges and top bar
    {nullptr, "Panel_3/Button_battle/Text_name", [](const Language&) { return Ui({0}); }},
    {nullptr, "Panel_3/Button_book/Text_name", [](const Language&) { return Ui({1}); }},
    {nullptr, "Panel_3/Button_quest/Text_name", [](const Language&) { return Ui({2}); }},
    {nullptr, "Panel_3/Button_center/Text_name", [](const Language&) { return Ui({3}); }},
    {nullptr, "Panel_3/Button_shop/Text_name", [](const Language&) { return Ui({4}); }},
    {nullptr, "Panel_3/Button_option/Text_name", [](const Language&) { return Ui({5}); }},
    {nullptr, "number/Text_number", [](const Language&) { return Fixed({"99"}); }},
    {nullptr, "top_account/Text_lv", [](const Language&) { return Fixed({"Lv.99"}); }},
    {nullptr, "top_gold/Text_gold", [](const Language&) { return Fixed({"9,999,999"}); }},
    {nullptr, "top_cash/Text_cash", [](const Language&) { return Fixed({"99,999"}); }},
    {nullptr, "top_space/Text_space", [](const Language&) { return Fixed({"99/99"}); }},
    // unit cards: unit info, summon and evolution results, the book
    {nullptr, "Panel_Info/Text_name", [](const Language&) { return All(TextTable::Unit); }},
    {nullptr, "hatch_info/Text_name", [](const Language&) { return All(TextTable::Unit); }},
    {nullptr, "Panel_book/Text_name", [](const Language&) { return All(TextTable::Unit); }},
    {nullptr, "Text_static_type", [](const Language&) { return Ui({41}); }},
    {nullptr, "Text_static_atktype", [](const Language&) { return Ui({40}); }},
    {nullptr, "Text_atktype",
     [](const Language&) {
         // The label shows one of these four lines at a time; each is measured on its own.
         return Ui({6, 7, 8, 9});
     }},
    {nullptr, "Panel_book/Text_type",
     [](const Language&) {
         return Ui({6, 7, 8, 9});
     }},
    {nullptr, "Text_hp", [](const Language&) { return Fixed({"99999"}); }},
    {nullptr, "Text_atk", [](const Language&) { return Fixed({"9999"}); }},
    {nullptr, "Text_spd", [](const Language&) { return Fixed({"9999"}); }},
    {nullptr, "Text_dex", [](const Language&) { return Fixed({"9999"}); }},
    {nullptr, "Text_cri", [](const Language&) { return Fixed({"100"}); }},
    {nullptr, "Panel_Info/Text_lv",
     [](const Language&) {
         return Fixed({"Lv.99", "Lv.F"});
     }},
    {nullptr, "lock_tier_1/Text_static_tier", [](const Language&) { return Ui({20}); }},
    {nullptr, "lock_tier_2/Text_static_tier", [](const Language&) { return Ui({21}); }},
    {nullptr, "Text_skill_name",
     [](const Language&) {
         Texts out;
         // The level is part of the same label, so it is measured together with the name, at two
         // digits.
         for (const std::string& name : All(TextTable::PassiveName)) out.push_back(name + " Lv. 10");
         return out;
     }},
    {nullptr, "Node_skill1/Text_content", [](const Language&) { return PassiveDescriptions(); }},
    {nullptr, "Node_skill2/Text_content", [](const Language&) { return PassiveDescriptions(); }},
    {nullptr, "Text_atk1", [](const Language&) { return Fixed({"100.00 %"}); }},
    {nullptr, "Text_atk2",
     [](const Language&) {
         return Fixed({"100.00 %", "MAX"});
     }},
    {nullptr, "Text_skill_gold", [](const Language&) { return Fixed({"999,999"}); }},
    {nullptr, "Button_sell/Text_sell", [](const Language&) { return Ui({23}); }},
    {nullptr, "Button_ev/Text_ev", [](const Language&) { return Ui({22}); }},
    {nullptr, "Button_ev/Text_cost", [](const Language&) { return Fixed({"10"}); }},
    {nullptr, "Panel_book/Text_relv_static1", [](const Language&) { return Ui({11}); }},
    {nullptr, "Panel_book/Text_relv_static2", [](const Language&) { return Ui({12}); }},
    // daily quests
    {nullptr, "Panel_mission/Text_title",
     [](const Language&) { return Texts{Line(TextTable::DaliyQuest, 8)}; }},
    {nullptr, "refresh/Text_time", [](const Language&) { return Fixed({"23:59:59"}); }},
    {nullptr, "Panel_mission/Text_mission_name",
     [](const Language&) { return Lines(TextTable::DaliyQuest, 0, 3); }},
    {nullptr, "Text_state",
     [](const Language&) {
         return Ui({24, 25});
     }},
    {nullptr, "Panel_mission/Text_content1", [](const Language&) { return QuestContent(0); }},
    {nullptr, "Panel_mission/Text_content2", [](const Language&) { return QuestContent(1); }},
    {nullptr, "Panel_mission/Text_content3", [](const Language&) { return QuestContent(2); }},
    {nullptr, "Panel_mission/Text_content4", [](const Language&) { return QuestContent(3); }},
    {nullptr, "Button_mission1/Text_cost", [](const Language&) { return Fixed({"99"}); }},
    {nullptr, "Button_mission2/Text_cost", [](const Language&) { return Fixed({"99"}); }},
    {nullptr, "Button_mission3/Text_cost", [](const Language&) { return Fixed({"99"}); }},
    {nullptr, "Button_mission4/Text_cost", [](const Language&) { return Fixed({"99"}); }},
    // options and the achievements dialog
    {nullptr, "Panel_option/Text_credit", [](const Language&) { return Ui({26}); }},
    {nullptr, "Panel_option/Text_control", [](const Language&) { return Ui({27}); }},
    {nullptr, "Button_left/Text_left", [](const Language&) { return Ui({28}); }},
    {nullptr, "Button_right/Text_right", [](const Language&) { return Ui({29}); }},
    {nullptr, "Panel_option/Text_savedata", [](const Language&) { return Ui({30}); }},
    {nullptr, "Button_load/Text_load", [](const Language&) { return Ui({31}); }},
    {nullptr, "Button_save/Text_save", [](const Language&) { return Ui({32}); }},
    {nullptr, "Button_achive/Text_achive", [](const Language&) { return Ui({43}); }},
    {nullptr, "Button_leader/Text_leader", [](const Language&) { return Ui({44}); }},
    {nullptr, "Panel_name/Text_title", [](const Language&) { return Texts{Line(TextTable::Message, 21)}; }},
    // questions and warnings
    {nullptr, "Panel_yesno/Text_content",
     [](const Language&) {
         return Texts{"999,999 " + Line(TextTable::Message, 0), "30000 " + Line(TextTable::Message, 1),
                      Line(TextTable::Message, 2), "10 " + Line(TextTable::Message, 3),
                      Line(TextTable::Message, 15)};
     }},
    {nullptr, "Panel_warning/Text_content", [](const Language&) { return Lines(TextTable::Message, 4, 9); }},
    // the shop
    {nullptr, "Panel_nest/Button_buy4/Text_title", [](const Language&) { return Ui({15}); }},
    {nullptr, "Panel_nest/Button_buy5/Text_title", [](const Language&) { return Ui({16}); }},
    {nullptr, "Panel_nest/Button_buy1/Text_cost", [](const Language&) { return Fixed({"30,000"}); }},
    {nullptr, "Panel_location/Text_title", [](const Language&) { return Lines(TextTable::Message, 11, 12); }},
    {nullptr, "Panel_location/Text_content",
     [](const Language&) {
         return Texts{Line(TextTable::Message, 10), Line(TextTable::Message, 13),
                      Line(TextTable::Message, 14), Line(TextTable::Message, 23)};
     }},
    {nullptr, "Text_amount",
     [](const Language&) {
         // The slot is filled before measuring, because "{amount}" and "500,000" differ in width.
         // Each of the two lines gets an amount of its own.
         return Texts{LanguageData::FillSlots(Line(TextTable::Ui, 49), {{"{amount}", "500,000"}}),
                      LanguageData::FillSlots(Line(TextTable::Ui, 50), {{"{amount}", "5,000"}})};
     }},
    {nullptr, "Text_price", [](const Language&) { return Ui({51}); }},
    {nullptr, "Panel_stage/Text_stage",
     [](const Language&) {
         return Texts{LanguageData::FillSlots(Line(TextTable::Ui, 45), {{"{floor}", "999"}})};
     }},
    {nullptr, "notice/Text_notice", [](const Language&) { return Texts{Line(TextTable::Message, 22)}; }},
    // the world map
    {nullptr, "Button_back/Text_name", [](const Language&) { return Ui({17}); }},
    {nullptr, "terms_pic/Text_title", [](const Language&) { return Texts{Line(TextTable::MissionTip, 15)}; }},
    {nullptr, "terms_pic/Text_content",
     [](const Language&) {
         Texts out = Lines(TextTable::MissionTip, 0, 14);
         for (std::string& goal : out) goal += " [ 30 / 30 ]";
         out.push_back(Line(TextTable::MissionTip, 16));
         return out;
     }},
    // briefings
    {nullptr, "Panel_stage/Text_title", [](const Language&) { return All(TextTable::MissionName); }},
    {nullptr, "Panel_stage2/Text_title", [](const Language&) { return All(TextTable::MissionName); }},
    {nullptr, "Panel_stage/Text_mission_info",
     [](const Language&) { return All(TextTable::MissionContent); }},
    {nullptr, "Panel_stage2/Text_content", [](const Language&) { return All(TextTable::MissionContent); }},
    {nullptr, "Panel_stage2/Text_lv", [](const Language&) { return Fixed({"Lv.99"}); }},
    {nullptr, "Text_cancle", [](const Language&) { return Ui({19}); }},
    {nullptr, "Text_start", [](const Language&) { return Ui({18}); }},
    {nullptr, "Panel_bg/Text_name", [](const Language&) { return All(TextTable::Unit); }},
    {nullptr, "Panel_bg/Text_lv",
     [](const Language&) {
         return Fixed({"Lv.99", "Lv.MAX"});
     }},
    {nullptr, "Text_lv", [](const Language&) { return Fixed({"Lv.99"}); }},
    {nullptr, "infobg/Text_title", [](const Language&) { return All(TextTable::PassiveName); }},
    {nullptr, "infobg2/Text_title", [](const Language&) { return All(TextTable::PassiveName); }},
    {nullptr, "infobg/Text_content", [](const Language&) { return PassiveDescriptions(); }},
    {nullptr, "infobg2/Text_content", [](const Language&) { return PassiveDescriptions(); }},
    // story pages, with the longest name the player can give
    {nullptr, "Panel_event/txtbg1/Text_content", EventPages},
    {nullptr, "Panel_event/txtbg2/Text_content", EventPages},
    {nullptr, "Panel_event/txtbg3/Text_content", EventPages},
    {nullptr, "Panel_event/Text_title", [](const Language&) { return Ui({42}); }},
    // battle
    {nullptr, "Panel_2/Text_enemy", [](const Language&) { return Ui({39}); }},
    {nullptr, "Panel_2/Text_my",
     [](const Language& language) {
         return Texts{language.longestName, Line(TextTable::Ui, 46)};
     }},
    {nullptr, "Panel_2/Text_mynum", [](const Language&) { return Fixed({"99999"}); }},
    {nullptr, "Panel_2/Text_enemynum", [](const Language&) { return Fixed({"99999"}); }},
    {nullptr, "Panel_result/mon_bg1/Text_name", [](const Language&) { return All(TextTable::Unit); }},
    {nullptr, "Panel_result/mon_bg2/Text_name", [](const Language&) { return All(TextTable::Unit); }},
    {nullptr, "Panel_result/mon_bg3/Text_name", [](const Language&) { return All(TextTable::Unit); }},
    {nullptr, "Panel_result/mon_bg4/Text_name", [](const Language&) { return All(TextTable::Unit); }},
    {nullptr, "Text_addexp", [](const Language&) { return Fixed({"+99,999"}); }},
    {nullptr, "account_bg/Text_account", [](const Language&) { return Ui({34}); }},
    {nullptr, "gold_bg/Text_static_gold", [](const Language&) { return Ui({38}); }},
    {nullptr, "gold_bg/Text_gold", [](const Language&) { return Fixed({"+9,999,999"}); }},
    {nullptr, "monall_bg/Text_allmonster", [](const Language&) { return Ui({37}); }},
    {nullptr, "monall_bg/Text_totalwar", [](const Language&) { return Fixed({"+99,999 EXP"}); }},
    {nullptr, "Button_resume/Text_name", [](const Language&) { return Ui({33}); }},
    {nullptr, "Button_town/Text_name", [](const Language&) { return Ui({17}); }},
    {nullptr, "Panel_tutorial2/Text_content",
     [](const Language&) { return Lines(TextTable::Message, 16, 20); }},
};

struct Room {
    eng::Rect rect;  // world
    bool boxed;
};

// Converts two opposite corners and rebuilds the rectangle from them. Taking the smaller
// coordinate and the absolute difference keeps width and height positive when a node is flipped by
// a negative scale: corners at x 300 and 100 give origin 100 and width 200. It assumes the node is
// not rotated, since two corners do not describe a turned box.
eng::Rect WorldRect(const eng::Node& node, eng::Rect local) {
    const eng::Vec2 a = node.convertToWorldSpace({local.origin.x, local.origin.y});
    const eng::Vec2 b =
        node.convertToWorldSpace({local.origin.x + local.size.width, local.origin.y + local.size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Starts at the parent, never the label itself. Nodes of one point or less in either direction
// count as mere grouping nodes and are passed over. Null means that nothing up to the root has a
// size, and the checks then treat the room as unlimited.
const eng::Node* SizedAncestor(const eng::Node& label) {
    for (const eng::Node* up = label.getParent(); up != nullptr; up = up->getParent()) {
        const eng::Size size = up->getContentSize();
        if (size.width > 1.0f && size.height > 1.0f) return up;
    }
    return nullptr;
}

// Joins the names from just below the root down to the node with "/", as in
// "Panel_3/Button_battle/Text_name". The root's own name is left out, so rules and findings do not
// depend on it.
std::string PathOf(const eng::Node& node, const eng::Node& root) {
    std::string path = node.getName();
    for (const eng::Node* up = node.getParent(); up != nullptr && up != &root; up = up->getParent()) {
        path = up->getName() + "/" + path;
    }
    return path;
}

// Walks the tree depth first, adding a label before its children. The pointers are borrowed from
// the layout tree and are valid only as long as it lives.
void Collect(eng::Node& node, std::vector<eng::Text*>& out) {
    if (auto* label = dynamic_cast<eng::Text*>(&node)) out.push_back(label);
    for (const auto& child : node.getChildren()) Collect(*child, out);
}

// One line of the final report. Layout load errors, small fonts and misplaced boxes use the same
// shape, with their message in text, so any of them also makes the run fail.
struct Finding {
    std::string where, text;
    eng::Size need, room;
};

// Declared early because Fits calls it before its definition.
bool FitsInside(eng::Text& label, const eng::Node* ancestor, eng::Size& need, eng::Size& room);

// Where the text's ink lies, in world space: the block of `need`, placed in
// the label's content by its anchor (as the window places it).
eng::Rect InkRect(const eng::Text& label, eng::Size need) {
    // The spare space is shared out by the anchor. With content 200 x 40, a text of 120 x 30 and
    // an anchor of 0.5, 0.5, the block starts at x = 0.5 * 80 = 40 and y = 0.5 * 10 = 5. An anchor
    // of 0 puts it at the left and bottom edge, 1 at the opposite one.
    const eng::Size content = label.getContentSize();
    const eng::Vec2 anchor = label.getAnchorPoint();
    const float x = anchor.x * (content.width - need.width);
    const float y = anchor.y * (content.height - need.height);
    return WorldRect(label, {x, y, need.width, need.height});
}

constexpr float kSlack = 1.0f;  // a point of rounding either way

// The node's own content rectangle, in world space.
eng::Rect ContentRect(const eng::Node& node) {
    return WorldRect(node, {0, 0, node.getContentSize().width, node.getContentSize().height});
}

// The slack loosens this test on all four sides: against an outer range of 0 to 100, an inner one
// of -1 to 101 still passes and one ending at 101.5 does not.
bool Contains(const eng::Rect& outer, const eng::Rect& inner) {
    return inner.origin.x >= outer.origin.x - kSlack && inner.origin.y >= outer.origin.y - kSlack &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width + kSlack &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height + kSlack;
}

// Here the slack works the other way: rectangles must share more than a point in both directions.
// With one ending at x = 100, a neighbour starting at 99 does not count as overlapping, but one
// starting at 98.5 does.
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.origin.x + a.size.width > b.origin.x + kSlack &&
           b.origin.x + b.size.width > a.origin.x + kSlack &&
           a.origin.y + a.size.height > b.origin.y + kSlack &&
           b.origin.y + b.size.height > a.origin.y + kSlack;
}

// A button beside the label (not the one it sits on) that its ink runs into.
const eng::Node* ButtonUnder(const eng::Text& label, eng::Size need) {
    // A label without a parent has no siblings to run into.
    if (label.getParent() == nullptr) return nullptr;
    const eng::Rect ink = InkRect(label, need);
    // Looks only at direct children of the label's parent. The button the label sits on is that
    // parent, or lies further up, so it is never compared with its own text. The first hit is
    // returned, which is enough for one finding per text.
    for (const auto& sibling : label.getParent()->getChildren()) {
        const auto* button = dynamic_cast<const eng::Button*>(sibling);
        // Hidden buttons are ignored, as the text cannot visibly collide with them.
        if (button == nullptr || !button->isVisible()) continue;
        if (Overlap(ink, ContentRect(*button))) return button;
    }
    return nullptr;
}

// Fits `text` into the label's room; the size it needs when it does not.
bool Fits(eng::Text& label, const std::string& text, const eng::Node* ancestor, eng::Size& need,
          eng::Size& room) {
    // Changes the live label, and everything measured afterwards refers to this text. Anything
    // that needs the layout's own string must read it before the first call.
    label.setString(text);
    // With a box of its own, the label's fitted layout decides, and the room is that box. The
    // ancestor plays no part here; whether the box itself lies inside the ancestor is checked once
    // per label by BoxInside.
    if (label.hasExplicitSize()) {
        const eng::FittedText& fitted = label.getLayout();
        need = fitted.size;
        room = label.getContentSize();
        return fitted.fits;
    }
    return FitsInside(label, ancestor, need, room);
}

// A box must lie inside its ancestor, or the text it fits still spills.
bool BoxInside(const eng::Text& label, const eng::Node* ancestor) {
    // No ancestor means no limit. It also means that a false result guarantees a non-null
    // ancestor, which main relies on when it reports the finding.
    if (ancestor == nullptr) return true;
    return Contains(ContentRect(*ancestor), ContentRect(label));
}

bool FitsInside(eng::Text& label, const eng::Node* ancestor, eng::Size& need, eng::Size& room) {
    const eng::FontMetrics& metrics = eng::FontMetrics::forFont(label.getFontName());
    const eng::Size natural = label.getContentSize();
    const float scaleX = std::abs(label.getScaleX()), scaleY = std::abs(label.getScaleY());
    // The width comes from the label's content and the height from its font metrics and line
    // count, with at least one line so that the height cannot drop to nothing. The label's own
    // scale is applied by hand because these sizes are unscaled: a content width of 200 at scale
    // 0.5 needs 100.
    need = {natural.width * scaleX,
            eng::blockHeight(metrics, label.getFontSize(),
                             std::max<std::size_t>(1, label.getLayout().lines.size())) *
                scaleY};
    // Comes after need is set, because ButtonUnder still uses it for labels without an ancestor.
    // Room stays unset here, which is harmless since it is read only when the text does not fit.
    if (ancestor == nullptr) return true;
    // The ink block, centred where the label's content is centred, inside the ancestor.
    const eng::Vec2 centre = label.convertToWorldSpace({natural.width / 2, natural.height / 2});
    const eng::Rect inside = ContentRect(*ancestor);
    room = inside.size;
    // The block is laid out around the centre point, so the label's anchor does not enter into it.
    // A text may thus be smaller than the ancestor and still fail, because it sits too close to
    // one edge.
    return Contains(inside, {centre.x - need.width / 2, centre.y - need.height / 2, need.width, need.height});
}

}  // namespace

int main(int argc, char** argv) {
    bool list = false;
    std::string layouts;  // another folder of layouts (the checker's own test)
    // An unknown option, or --layouts as the last argument with no folder after it, ends in the
    // usage text and status 2, distinct from the 1 used for failed checks.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--list") {
            list = true;
        } else if (arg == "--layouts" && i + 1 < argc) {
            layouts = argv[++i];
        } else {
            std::fprintf(stderr, "usage: qh_text_fit_check [--list] [--layouts DIR]\n");
            return 2;
        }
    }
    // The search paths are set before the first font or layout is looked up. Two roots are needed
    // because layouts are named without a folder while the font path starts with res/.
    if (!layouts.empty()) eng::FileUtils::getInstance().addSearchPath(layouts);
    eng::FileUtils::getInstance().addSearchPath("res");
    eng::FileUtils::getInstance().addSearchPath(".");
    // Every result rests on measured glyph sizes, so without them the run stops here instead of
    // reporting fits and overflows that mean nothing.
    if (!eng::FontMetrics::forFont("").isMeasured()) {
        std::fprintf(
            stderr,
            "text fit: res/GameRes/font/font_en_kr.metrics is missing (build the qh_assets target)\n");
        return 1;
    }
    std::vector<Finding> findings;
    int checked = 0;
    for (const Language& language : kLanguages) {
        // The order matters: choose the language, drop the data of the previous one, then load.
        // The rules called further down read whatever tables are loaded at that moment.
        eng::setCurrentLanguage(language.type);
        GameDataLoader::ResetForTests();
        GameDataLoader::LoadAll("res/GameRes/");
        for (const char* layout : kLayouts) {
            // Lets a test folder hold just the layouts it is about; the absent ones are left out
            // instead of being looked up under res/.
            if (!layouts.empty() && !std::filesystem::exists(std::filesystem::path(layouts) / layout))
                continue;
            // Loaded again for each language because the checks change the fonts and strings of
            // the labels. The result owns the tree that the label pointers point into, so it has
            // to outlive the loop below.
            eng::LayoutResult loaded = eng::LayoutLoader::load(layout);
            if (!loaded) {
                // A layout that cannot be loaded becomes a finding with zero sizes, and the run
                // goes on with the next one.
                findings.push_back({std::string(layout), loaded.error, {}, {}});
                continue;
            }
            std::vector<eng::Text*> labels;
            Collect(*loaded.root, labels);
            for (eng::Text* label : labels) {
                const std::string path = PathOf(*label, *loaded.root);
                // Has to come before anything is measured, since both wrapping and width depend on
                // the font.
                if (language.type == eng::LanguageType::JAPANESE) label->setFontName(kJapaneseFont);
                // A layout text "@ui:52" is that UI entry, as the game resolves it.
                const int uiLine = LanguageData::UiReference(label->getString());
                // The label's own text is always the first candidate. A negative uiLine means it
                // is ordinary text; "@ui:52" gives 52 and is replaced by that line of the Ui
                // table.
                Texts texts{uiLine >= 0 ? Line(TextTable::Ui, uiLine) : label->getString()};
                for (const Rule& rule : kRules) {
                    // Compared as string_view so that the characters are compared and not the two
                    // pointers.
                    if (rule.layout != nullptr && std::string_view(layout) != rule.layout) continue;
                    if (!std::string_view(path).ends_with(rule.path)) continue;
                    const Texts more = rule.texts(language);
                    texts.insert(texts.end(), more.begin(), more.end());
                }
                // Readable sizes: 20 points at least, unless the layout gives the label a floor of its own.
                if (label->getFontSize() < 20.0f && !label->hasMinFontSize() &&
                    language.type == eng::LanguageType::ENGLISH) {
                    // Reported in English only, so that each label appears once and not once per
                    // language. The sizes hold font points in the width: an 18 point label prints
                    // as "needs 18 x 0, has 20 x 0".
                    findings.push_back({std::string(layout) + " " + path,
                                        "(font size below 20)",
                                        {label->getFontSize(), 0},
                                        {20, 0}});
                }
                const bool ticker = std::any_of(std::begin(kTickers), std::end(kTickers), [&](const char* t) {
                    return std::string_view(path).ends_with(t);
                });
                // A null ancestor switches off the containment checks for tickers, whose text may
                // be longer than the strip. The check against neighbouring buttons still applies
                // to them.
                const eng::Node* ancestor = ticker ? nullptr : SizedAncestor(*label);
                if (label->hasExplicitSize() && !BoxInside(*label, ancestor)) {
                    findings.push_back({std::string(layout) + " " + path + " [" + language.tag + "]",
                                        "(its box)", label->getContentSize(), ancestor->getContentSize()});
                }
                // Stands before the loop over the texts, because Fits overwrites the string
                // printed here. One language is enough to list each label once.
                if (list && language.type == eng::LanguageType::ENGLISH) {
                    const eng::Size room = label->hasExplicitSize() ? label->getContentSize()
                                           : ancestor != nullptr    ? ancestor->getContentSize()
                                                                    : eng::Size{};
                    std::printf("%s %s %s %.0fx%.0f %.0fpt \"%s\" (%zu texts)\n", layout, path.c_str(),
                                label->hasExplicitSize() ? "box" : "in", room.width, room.height,
                                label->getFontSize(), label->getString().c_str(), texts.size());
                }
                for (const std::string& text : texts) {
                    if (text.empty()) continue;
                    // Counts every non-empty text per label and language, so the same label adds
                    // to the total many times.
                    ++checked;
                    eng::Size need, room;
                    if (!Fits(*label, text, ancestor, need, room)) {
                        findings.push_back(
                            {std::string(layout) + " " + path + " [" + language.tag + "]", text, need, room});
                    } else if (const eng::Node* button = ButtonUnder(*label, need)) {
                        // Reached only when the text fits its room, so a text yields at most one
                        // finding. The report puts quotes around the text; the inner ones close
                        // and reopen them, giving "Play" runs into "Button_x".
                        findings.push_back({std::string(layout) + " " + path + " [" + language.tag + "]",
                                            text + "\" runs into \"" + button->getName(), need,
                                            button->getContentSize()});
                    }
                }
            }
        }
    }
    // Listing succeeds whatever was found: the checks have run, but their findings are neither
    // printed nor counted.
    if (list) return 0;
    for (const Finding& f : findings) {
        std::printf("%s: \"%s\" needs %.0f x %.0f, has %.0f x %.0f\n", f.where.c_str(), f.text.c_str(),
                    f.need.width, f.need.height, f.room.width, f.room.height);
    }
    std::printf("text fit: %d label texts checked in 3 languages, %zu overflow%s\n", checked, findings.size(),
                findings.size() == 1 ? "" : "s");
    return findings.empty() ? 0 : 1;
}
