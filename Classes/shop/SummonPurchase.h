// SummonPurchase: the rules of buying a nest summon, shared by every scene
// that sells one (the town and the world map). It knows the five offers with
// their prices, checks the roster limit, the place of a location summon and
// the balance before anything is taken, takes the price and counts the
// main-line and daily-quest steps of a bought summon. The scene shows the
// warning that goes with a refusal and then starts the summon in its shop.
// Also the random summon's draw of a kind.
//
// Depends on: PlayerData (balances), MyUnitMgr (roster size),
// SingletonClass (location memory, main line, quests), LocationSummon,
// eng::randomInt. No widgets.
#pragma once

// What a summon gives (the nest's four kinds of summon).
enum SUMMON_TYPE {
    SUMMON_NORMAL = 0,    // random family, base form
    SUMMON_RARE = 1,      // random family, first evolution
    SUMMON_PREMIUM = 2,   // random family, final form
    SUMMON_LOCATION = 3,  // computed from the position
};

// One nest offer; `offer` is the confirmation it is asked with (1..5).
struct SUMMON_OFFER_ST {
    int offer = 0;
    int gold = 0;  // price in gold, 0 when paid in cash
    int cash = 0;  // price in cash, 0 when paid in gold
    SUMMON_TYPE summonType = SUMMON_NORMAL;
};

class SummonPurchase {
public:
    // Offers by the number of their confirmation: 1 normal, 2 rare,
    // 3 premium, 4 location for cash, 5 location for gold.
    static constexpr int kFirstOffer = 1;
    static constexpr int kLastOffer = 5;
    static constexpr int kLocationCashOffer = 4;
    static constexpr int kLocationGoldOffer = 5;

    enum class Result {
        PAID,          // price taken, steps counted: start the summon
        ROSTER_FULL,   // 20 units owned: nothing taken
        NOT_ENOUGH,    // balance below the price: nothing taken
        NO_PLACE,      // location offer without a readable, new position: nothing taken
        NOT_AN_OFFER,  // a number outside 1..5: nothing taken
    };

    // Null outside 1..5.
    static const SUMMON_OFFER_ST* GetOffer(int offer);
    static bool IsLocationOffer(int offer) {
        return offer == kLocationCashOffer || offer == kLocationGoldOffer;
    }

    // Whether a location summon may be sold now: a readable position that is
    // not among the last three places used.
    static bool IsLocationAvailable();

    // Checks, in this order, the offer, the roster limit, the place (location
    // offers) and the balance; on success takes the price, counts the
    // stage-4 main-line step (location offers) and daily quest 1.
    static Result Pay(int offer);

    // A random summon's kind: a random family, the stage of the summon type
    // (normal 0, rare 1, premium 2). SUMMON_LOCATION is not random: 0.
    static int GetRandomSummonKind(SUMMON_TYPE type);
};
