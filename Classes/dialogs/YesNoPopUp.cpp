// YesNoPopUp: confirmations and the actions they hand back; see the header.
// Depends on: PopUpBase, PopUpOwner, LanguageData, ShellRequests, UiSound, engine/ui/Text.
#include "dialogs/YesNoPopUp.h"

#include <memory>

#include "engine/ui/Text.h"
#include "progress/SingletonClass.h"
#include "screenkit/ScreenLanguage.h"
#include "screenkit/ShellRequests.h"
#include "screenkit/UiSound.h"

namespace {

// The function-local static is built on the first call, and holding a pointer lets
// releaseInstance() empty it so that a later getInstance() creates a fresh dialog.
std::unique_ptr<YesNoPopUp>& Instance() {
    static std::unique_ptr<YesNoPopUp> instance;
    return instance;
}

// The number each question names and the message entry it shows; a number
// of -1 shows the message alone, -2 the sale price set with SetSubValue.
struct Question {
    int number;
    int message;
};
constexpr int kSubValue = -2;
constexpr int kNoNumber = -1;
constexpr Question kQuestions[] = {
    {kSubValue, 0},   // POPUP_SELL
    {1000, 1},        // POPUP_SUMMON_NORMAL
    {5000, 1},        // POPUP_SUMMON_RARE
    {30000, 1},       // POPUP_SUMMON_PREMIUM
    {kNoNumber, 2},   // POPUP_SUMMON_LOCATION_CASH
    {kNoNumber, 2},   // POPUP_SUMMON_LOCATION_GOLD
    {3, 3},           // POPUP_EVOLVE_FIRST
    {10, 3},          // POPUP_EVOLVE_SECOND
    {kNoNumber, 15},  // POPUP_QUIT
};
constexpr int kTypeCount = static_cast<int>(sizeof kQuestions / sizeof kQuestions[0]);

}  // namespace

YesNoPopUp& YesNoPopUp::getInstance() {
    std::unique_ptr<YesNoPopUp>& instance = Instance();
    if (!instance) instance.reset(new YesNoPopUp());
    return *instance;
}

void YesNoPopUp::releaseInstance() {
    Instance().reset();
}

// WarningPopUp uses z 210, so when both panels come from the panel file a warning lies above an
// open question.
YesNoPopUp::YesNoPopUp()
    : PopUpBase("Panel_yesno", Style{kPressScale, /*clickSound=*/false, /*z=*/200, kDialogPanelsFile}) {}

bool YesNoPopUp::ResourceInit(eng::Node* root, PopUpOwner* town, PopUpOwner* worldMap) {
    _town = town;
    _worldMap = worldMap;
    _subValue = 0;
    _onYes = nullptr;  // an action of the last scene must not reach this one
    if (!PopUpBase::ResourceInit(root)) return false;
    RaiseToStyleZ();
    return true;
}

void YesNoPopUp::BindWidgets() {
    _content = BindLabel("Text_content");
    BindButton("Button_yes");
    BindButton("Button_no");
}

std::string YesNoPopUp::GetQuestion(int type) const {
    if (type < 0 || type >= kTypeCount) return "";
    const Question& question = kQuestions[type];
    const std::string& message = LanguageData::getInstance().GetMessage(question.message);
    if (question.number == kNoNumber) return message;
    const int number = question.number == kSubValue ? _subValue : question.number;
    // Every number shows its thousands; Japanese sets the unit right after it.
    return SingletonClass::thousand_seperator(number) + (ScreenLanguage::IsJapanese() ? "" : " ") + message;
}

void YesNoPopUp::Ask(const std::string& question, std::function<void()> onYes) {
    if (!IsBound()) return;
    PlayOpenAnimation();
    _type = POPUP_ASK;
    _onYes = std::move(onYes);
    if (_content != nullptr) _content->setString(question);
}

void YesNoPopUp::SetOpenPopUp(int type) {
    if (!IsBound()) return;
    PlayOpenAnimation();
    _type = type;
    _onYes = nullptr;
    if (_content != nullptr && type >= 0 && type < kTypeCount) _content->setString(GetQuestion(type));
}

void YesNoPopUp::RunAction() {
    PopUpOwner* buyer = _town != nullptr ? _town : _worldMap;
    switch (_type) {
        case POPUP_SELL:
            if (_town != nullptr) _town->SellUnit();
            break;
        case POPUP_SUMMON_NORMAL:
        case POPUP_SUMMON_RARE:
        case POPUP_SUMMON_PREMIUM:
        case POPUP_SUMMON_LOCATION_CASH:
        case POPUP_SUMMON_LOCATION_GOLD:
            if (buyer != nullptr) buyer->SetBuySummon(_type);
            break;
        case POPUP_EVOLVE_FIRST:
        case POPUP_EVOLVE_SECOND:
            if (_town != nullptr) _town->SetBuyRevoltion(_type);
            break;
        case POPUP_QUIT:
            ShellRequests::RequestQuit();
            break;
        case POPUP_ASK: {
            // Taken out first: the action may ask the next question.
            std::function<void()> action = std::move(_onYes);
            _onYes = nullptr;
            if (action) action();
            break;
        }
        default:
            break;  // an unknown type only closes
    }
}

void YesNoPopUp::SetPopUpBtn(const std::string& name) {
    if (name == "Button_yes") {
        RunAction();
        SetHidePopUp();
    } else if (name == "Button_no") {
        // The style switches the frame's click off, so the refusal has to play it here.
        UiSound::PlayClick();
        SetHidePopUp();
    }
}
