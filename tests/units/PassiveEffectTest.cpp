// PassiveEffect: the value of a passive at a slot level, read by the battle
// and the unit-info screen alike.
#include "tests/units/ModelTestFixture.h"
#include "units/PassiveEffect.h"

namespace {

class PassiveEffectTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        PassiveSkill::releaseInstance();
        // The catalog numbers its records in file order: 0..25 here.
        for (int number = 0; number <= 25; ++number) {
            PASSIVESKILL_ST skill;
            if (number == 1) {
                skill.FirstValue = 0.1f;
                skill.LevelUpAddValue = 0.02f;
            } else if (number == 25) {
                skill.FirstValue = -0.34f;
                skill.LevelUpAddValue = -0.02f;
            }
            PassiveSkill::getInstance().AddDefaultPassiveSkill(number, skill);
        }
    }
};

TEST_F(PassiveEffectTest, FirstValuePlusLevelTimesStepInSinglePrecision) {
    struct Case {
        int passive, level;
        float value;
    };
    const Case cases[] = {
        {1, 0, 0.1f},  {1, 9, 0.1f + 9.0f * 0.02f}, {25, 0, -0.34f}, {25, 9, -0.34f + 9.0f * -0.02f},
        {-1, 5, 0.0f},  // empty slot
        {30, 0, 0.0f},  // a number the catalog lacks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "passive " << c.passive << " level " << c.level);
        EXPECT_EQ(PassiveEffect::GetValue(c.passive, c.level), c.value);
    }
}

}  // namespace
