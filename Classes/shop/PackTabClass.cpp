// PackTabClass: the pack lists. Depends on: ShopFrame, eng::ScrollView, eng::Button.
#include "shop/PackTabClass.h"

#include <utility>

#include "data/LanguageData.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "progress/SingletonClass.h"
#include "screenkit/ButtonPress.h"
#include "screenkit/ScreenLanguage.h"
#include "shop/ShopFrame.h"

// Looks up the ten pack entries of one scroll view, writes their captions and turns a press on a
// pack into a notice. ResourceInit must run first: it stores the shop and the view that the other
// methods use, and until then, or when the view is not found, ShowTab and HideTab do nothing. A
// touch runs from the button's listener through ButtonPopUpTouch to SetPopUpBtn, which checks the
// name and ends in the shop's ShowNotice; no balance is touched on the way.
PackTabClass::PackTabClass(std::string scroll, std::string entry, int caption, const Amounts& packAmounts)
    : scrollName(std::move(scroll)),
      entryPrefix(std::move(entry)),
      captionLine(caption),
      amounts(packAmounts) {}

void PackTabClass::ResourceInit(eng::Node* shopPanel, ShopFrame* owner) {
    shop = owner;
    scrollView = shopPanel ? dynamic_cast<eng::ScrollView*>(shopPanel->getChildByName(scrollName)) : nullptr;
    if (!scrollView) {
        eng::logMessage("Shop: no scroll view \"" + scrollName + "\" in \"Panel_shop\"");
        return;
    }
    scrollView->setScrollBarEnabled(false);
    for (int i = 1; i <= kPackCount; ++i) {
        eng::Node* entry = scrollView->getChildByName(entryPrefix + std::to_string(i));
        auto* button = entry ? entry->getChildByName<eng::Button>("Button_buy" + std::to_string(i)) : nullptr;
        // Names count from 1 and the arrays from 0, so "Button_buy10" lands in slot 9. A missing
        // button is stored as null, which keeps the later packs at their own index.
        packButtons[static_cast<std::size_t>(i - 1)] = button;
        if (!button) {
            eng::logMessage("Shop: \"" + scrollName + "\" has no \"" + entryPrefix + std::to_string(i) +
                            "/Button_buy" + std::to_string(i) + "\"");
            // One broken entry does not stop the others, but it also gets no captions, since the
            // price text is looked up under the button.
            continue;
        }
        button->addTouchEventListener(
            [this](eng::Node* sender, eng::TouchEventType phase) { ButtonPopUpTouch(sender, phase); });
        const LanguageData& text = LanguageData::getInstance();
        if (auto* caption = entry->getChildByName<eng::Text>("Text_amount")) {
            ScreenLanguage::LocaliseFont(caption);
            const std::string amount =
                SingletonClass::thousand_seperator(amounts[static_cast<std::size_t>(i - 1)]);
            // For pack 3 of the gold tab the amount is amounts[2], 5000, which fills the {amount}
            // slot of UI entry 49.
            caption->setString(LanguageData::FillSlots(text.GetUi(captionLine), {{"{amount}", amount}}));
        }
        if (auto* price = button->getChildByName<eng::Text>("Text_price")) {
            ScreenLanguage::LocaliseFont(price);
            price->setString(text.GetUi(kNotOnSaleLine));
        }
    }
}

void PackTabClass::ShowTab() {
    if (scrollView) scrollView->setVisible(true);
}

void PackTabClass::HideTab() {
    if (scrollView) scrollView->setVisible(false);
}

// Compares whole names, so "Button_buy1" is not mistaken for the start of "Button_buy10".
// "Button_buy11" matches nothing and gives 0, which SetPopUpBtn takes as no pack.
int PackTabClass::GetPackNumber(const std::string& name) const {
    for (int i = 1; i <= kPackCount; ++i) {
        if (name == "Button_buy" + std::to_string(i)) return i;
    }
    return 0;
}

void PackTabClass::SetPopUpBtn(const std::string& name) {
    const int pack = GetPackNumber(name);
    if (pack == 0) return;
    if (shop) shop->ShowNotice(kNoPurchaseLine);
}

void PackTabClass::ButtonPopUpTouch(eng::Node* sender, eng::TouchEventType phase) {
    if (ButtonReleased(sender, phase, 1.1f)) SetPopUpBtn(sender->getName());
}
