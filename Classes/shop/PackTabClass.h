// PackTabClass: a list of ten currency packs in a scroll view of the shop,
// the common body of the gold and cash tabs, GoldTabClass and CashTabClass
// below ("ScrollView_gold" with entries "list_gold1".."list_gold10", and
// likewise for cash). Button i (1..10) is "Button_buy%d" of the list entry
// "<entry>%d". This desktop build has no payment: a pack never grants
// currency and never pretends a payment happened; touching one says so on
// the shop's notice and takes nothing. Each entry says what its pack would
// hold ("Text_amount") and that it is not on sale ("Text_price").
// Depends on: ShopFrame (notice), engine/ui (ScrollView, Button).
#pragma once

#include <array>
#include <string>

#include "engine/ui/Widget.h"

class ShopFrame;

namespace eng {
class Button;
class Node;
class ScrollView;
}  // namespace eng

class PackTabClass {
public:
    static constexpr int kPackCount = 10;
    // Message entry of the shop's notice for a pack: no purchase here.
    static constexpr int kNoPurchaseLine = 22;
    // UI entry of a pack button: not on sale in this build.
    static constexpr int kNotOnSaleLine = 51;
    using Amounts = std::array<int, kPackCount>;

    virtual ~PackTabClass() = default;

    // Finds the scroll view and its ten pack buttons under the shop panel.
    void ResourceInit(eng::Node* shopPanel, ShopFrame* shop);
    void ShowTab();
    void HideTab();
    // Pack number 1..10 of a "Button_buy%d" name, 0 for any other.
    int GetPackNumber(const std::string& name) const;
    void SetPopUpBtn(const std::string& name);
    void ButtonPopUpTouch(eng::Node* sender, eng::TouchEventType phase);

protected:
    // `captionLine`: the UI entry "{amount} gold" (or cash) of the entries' captions.
    PackTabClass(std::string scrollName, std::string entryPrefix, int captionLine, const Amounts& amounts);

private:
    std::string scrollName;
    std::string entryPrefix;
    int captionLine = 0;
    Amounts amounts{};
    ShopFrame* shop = nullptr;
    eng::ScrollView* scrollView = nullptr;
    std::array<eng::Button*, kPackCount> packButtons{};
};

class GoldTabClass final : public PackTabClass {
public:
    GoldTabClass()
        : PackTabClass("ScrollView_gold", "list_gold", 49,
                       {1000, 3000, 5000, 10000, 20000, 30000, 50000, 100000, 200000, 500000}) {}
};

class CashTabClass final : public PackTabClass {
public:
    CashTabClass()
        : PackTabClass("ScrollView_cash", "list_cash", 50,
                       {10, 30, 50, 100, 200, 300, 500, 1000, 2000, 5000}) {}
};
