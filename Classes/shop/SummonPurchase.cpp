// SummonPurchase: prices and checks of the nest offers, the random draw.
// Depends on: PlayerData, MyUnitMgr, SingletonClass, LocationSummon, eng::randomInt.
#include "shop/SummonPurchase.h"

#include <array>

#include "engine/services/Random.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/SingletonClass.h"
#include "shop/LocationSummon.h"

namespace {

// Holds the offers and decides whether one can be sold. Pay finds the row through GetOffer, runs
// its checks, and only then takes the price and reports the summon to SingletonClass; it keeps no
// state of its own. A caller starts the summon on PAID alone.
constexpr std::array<SUMMON_OFFER_ST, 5> kOffers{{
    {1, 1000, 0, SUMMON_NORMAL},
    {2, 5000, 0, SUMMON_RARE},
    {3, 30000, 0, SUMMON_PREMIUM},
    {4, 0, 3, SUMMON_LOCATION},
    {5, 3000, 0, SUMMON_LOCATION},
}};

constexpr int kDailyQuestSummon = 1;

}  // namespace

const SUMMON_OFFER_ST* SummonPurchase::GetOffer(int offer) {
    if (offer < kFirstOffer || offer > kLastOffer) return nullptr;
    // The row is found by position, so offer 4 reads index 3. The table must stay in offer order
    // without gaps.
    return &kOffers[static_cast<std::size_t>(offer - kFirstOffer)];
}

bool SummonPurchase::IsLocationAvailable() {
    const SingletonClass& game = SingletonClass::getInstance();
    LOCATION_UNIT_ST unit;
    return LocationSummon::GetUnitFromText(game.gpsLatitude, game.gpsLongitude, unit) &&
           game.CheckSameLocation();
}

SummonPurchase::Result SummonPurchase::Pay(int offer) {
    const SUMMON_OFFER_ST* price = GetOffer(offer);
    if (!price) return Result::NOT_AN_OFFER;
    if (MyUnitMgr::getInstance().GetMyUnitCount() >= MyUnitMgr::kMaxRosterSize) return Result::ROSTER_FULL;
    // A position can change (or break) while the confirmation is open:
    // look again before anything is taken.
    if (IsLocationOffer(offer) && !IsLocationAvailable()) return Result::NO_PLACE;

    PlayerData& player = PlayerData::getInstance();
    // Both balances are compared before either is reduced, so a refusal never leaves a price half
    // paid.
    if (player.gold < price->gold || player.cash < price->cash) return Result::NOT_ENOUGH;
    if (price->gold > 0) player.DelGold(price->gold);
    if (price->cash > 0) player.DelCash(price->cash);

    SingletonClass& game = SingletonClass::getInstance();
    game.SetCheckMainMissionSummon(offer);
    game.SetCheckQuest(kDailyQuestSummon);
    return Result::PAID;
}

int SummonPurchase::GetRandomSummonKind(SUMMON_TYPE type) {
    if (type == SUMMON_LOCATION) return 0;
    const int roll = eng::randomInt(0, 98);
    // roll / 3 picks the family and the type picks the form within it: SUMMON_RARE with a roll of
    // 50 gives 1 + 3 * 16 = 49. Three neighbouring rolls share a family. A result of 0 is also an
    // ordinary kind, for SUMMON_NORMAL with rolls 0 to 2, so it does not mark an error.
    return static_cast<int>(type) + 3 * (roll / 3);
}
