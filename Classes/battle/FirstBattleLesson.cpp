// FirstBattleLesson: the first battle's three steps; see the header.
// Depends on: BattleUnit, BattleField, SingletonClass.
#include "battle/FirstBattleLesson.h"

#include "battle/BattleUnit.h"
#include "progress/SingletonClass.h"

namespace {

constexpr int kHandShowingsAfterLesson = 4;  // per app run (turnCounter is not saved)

void PointAt(const BattleUnit& unit) {
    if (const auto& hook = unit.Field().GetHooks().firstTutorial) hook(unit.fieldPos);
}

}  // namespace

FirstBattleLesson::Step FirstBattleLesson::Current() {
    const SingletonClass& game = SingletonClass::getInstance();
    if (game.nowStage != 0) return Step::Done;
    if (game.ingameJustAtkCount < 1) return Step::Just;
    if (game.ingameGuardCount < 1) return Step::Guard;
    if (game.ingameMissCount < 1) return Step::Fumble;
    return Step::Done;
}

void FirstBattleLesson::OnPlayerReady(BattleUnit& unit) {
    SingletonClass& game = SingletonClass::getInstance();
    const Step step = Current();
    if (step == Step::Fumble) {
        // A ready unit would attack: the hand goes to one that is charging
        // (the guarded one, normally; any, on a save that met the guard before).
        const BattleField& field = unit.Field();
        for (FighterId id = 0; id < field.FighterCount(); ++id) {
            const BattleUnit* other = field.Fighter(id);
            if (other && other->GetisMy() && other->GetUnitState() == UNIT_STATE_CHARGE) {
                game.turnCounter += 1;
                PointAt(*other);
                return;
            }
        }
        return;
    }
    if (step == Step::Done && game.turnCounter >= kHandShowingsAfterLesson) return;
    if (step == Step::Guard) unit.Field().SendAttackerAt(&unit);
    game.turnCounter += 1;
    PointAt(unit);
}

void FirstBattleLesson::OnPlayerGuarded(BattleUnit& unit) {
    if (Current() == Step::Fumble) PointAt(unit);
}
